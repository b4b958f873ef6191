// The idle step the tick runs first: a hint after about twelve seconds without input, the palette animation
// of scenes 2 and 3, and the timers of scenes 12, 24 and 34.
#include "adventure/activities/creative_scenes.h"
#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

// Scenes in which twelve quiet seconds bring nothing.
bool HasNoIdleHint(int scene) {
  switch (scene) {
    case 6:
    case 7:
    case 8:
    case 13:
    case 14:
    case 18:
    case 20:
    case 22:
    case 26:
      return true;
    default:
      return scene > 28;
  }
}

}  // namespace

int Game::IdleActions() {
  if (++idle_ticks_ >= idle_threshold_ && idle_threshold_ > 0) {
    idle_ticks_ = 0;
    if (current_scene_ == 0) {
      HandleZoneClick(39);
      return 1;
    }
    if (HasNoIdleHint(current_scene_)) return 0;
    Story story(*this);
    const StoryTimer& timer = story_.timer;
    int zone = 241;
    if (!(progress_.Word(204) != 0 || timer.on || progress_.Byte(47) != 0 || progress_.Byte(57) != 0))
      zone = story.rr(2, 48) != 0 ? 276 : 241;
    if (current_scene_ == 4) zone = 276;
    // While the first item waits to be used in scene 4's story, nothing interrupts.
    const bool quiet =
        current_scene_ == 4 && progress_.Item(0) != 0 && progress_.Word(200) == 1 && progress_.Item(1) == 0;
    if (!quiet) HandleZoneClick(zone);
    return 1;
  }
  CreativeScenes::IdleStep(*this);
  StoryTimer& timer = story_.timer;
  switch (current_scene_) {
    case 2:
      CyclePalette({86, 230, 113, 122, 1, 0, 14}, false);
      CyclePalette({158, 230, 113, 122, 1, 1, 7}, true);
      break;
    case 3:
      CyclePalette({26, 230, 115, 121, 1, 0, 20}, false);
      CyclePalette({128, 230, 115, 121, 1, 1, 10}, true);
      break;
    case 12:
    case 24:
      if (timer.active && ++timer.count >= timer.period) {
        timer.count = -240;
        timer.period = 100;
        timer.on = true;
        HandleZoneClick(133);
      }
      break;
    case 34:
      if (timer.active && ++timer.count >= 40) {
        timer.count = -75;
        ClipRecord& card = scene_.commands[static_cast<std::size_t>(72 + RoundRobin(3, 1))];
        if (!card.name.empty()) PlayZav(FirstFreeChannel(), card);
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace vorrit
