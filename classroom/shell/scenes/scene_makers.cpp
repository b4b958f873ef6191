/*
 * Keeps makers and the scenes made from them by slot. A maker has to be set before
 * MakeRegisteredScenes runs to take part, and only scenes recorded in made are deleted, so scenes
 * that others put into SceneTable are left alone.
 */
#include "classroom/shell/scenes/scene_makers.h"

#include <array>

#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/title_scene.h"

namespace {
std::array<SceneMaker, kSceneCount> makers{};
std::array<TitleScene*, kSceneCount> made{};
}  // namespace

void SetSceneMaker(int slot, SceneMaker maker) {
  if (slot >= 0 && slot < kSceneCount) makers[static_cast<std::size_t>(slot)] = maker;
}

void MakeRegisteredScenes() {
  for (int slot = 0; slot < kSceneCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (makers[i] == nullptr || SceneTable[slot] != nullptr) continue;
    made[i] = makers[i]();
    SceneTable[slot] = made[i];
  }
}

void DeleteRegisteredScenes() {
  for (int slot = 0; slot < kSceneCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (made[i] == nullptr) continue;
    // The slot may hold another scene by now, which must stay.
    if (SceneTable[slot] == made[i]) SceneTable[slot] = nullptr;
    delete made[i];
    made[i] = nullptr;
  }
}
