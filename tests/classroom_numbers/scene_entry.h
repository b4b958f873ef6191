// Entering an activity scene directly on the harness's first scene, with a child's progress file open and a
// chosen level, for checks of one activity's behaviour without the walk through the hub.
#pragma once

#include <cstdint>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "tests/classroom/title_run.h"

namespace scene_entry {

// Opens ABCD's progress file, sets the level and posts the change to the scene of `slot`; the scene.
template <typename Scene>
Scene* Enter(ObservedTitleApp& app, int slot, int level) {
  EXPECT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
  PlayerLevel = static_cast<std::uint8_t>(level);
  auto* scene = dynamic_cast<Scene*>(SceneAt(slot));
  EXPECT_NE(scene, nullptr);
  if (scene == nullptr) return nullptr;
  MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
  change->Post();
  delete change;
  return scene;
}

}  // namespace scene_entry
