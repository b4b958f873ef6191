// Which of the creative scenes takes a zone, a set-up, a key or an idle step.
#include "adventure/activities/creative_scenes.h"

#include "adventure/game.h"

namespace vorrit {

namespace {

constexpr int kStampsScene = 7;
constexpr int kPostcardScene = 14;
constexpr int kDecoratingScene = 32;
constexpr int kFlagsScene = 33;
constexpr int kViewerScene = 35;

}  // namespace

// ViewerCommand alone takes the zone by reference, so it is the only handler here that can rewrite
// it; the others work on a copy and answer with their result alone.
std::optional<int> CreativeScenes::Command(Game& g, int& zone) {
  switch (g.current_scene_) {
    case kStampsScene:
      return StampsClick(g, zone);
    case kPostcardScene:
      return PostcardClick(g, zone);
    case kDecoratingScene:
      return DecoratingCommand(g, zone);
    case kFlagsScene:
      return FlagsClick(g, zone);
    case kViewerScene:
      return ViewerCommand(g, zone);
    default:
      return std::nullopt;
  }
}

void CreativeScenes::EnterScene(Game& g, int scene) {
  if (scene == kStampsScene) StampsEnter(g);
  // The second and third flag games play on another map.
  if (scene == kFlagsScene && (g.flag_game_mode_ == 2 || g.flag_game_mode_ == 4))
    g.scene_.background_name = "scrn330a.pcx";
}

// The stamps scene gets false here although it belongs to this class: its set-up runs in
// EnterScene, before the pictures are drawn.
bool CreativeScenes::DrawSceneState(Game& g, int scene) {
  switch (scene) {
    case kPostcardScene:
      PostcardSetup(g);
      return true;
    case kDecoratingScene:
      EnterDecorating(g);
      return true;
    case kFlagsScene:
      FlagsSetup(g);
      return true;
    case kViewerScene:
      g.PlayMidi(3);
      DrawSpread(g);
      return true;
    default:
      return false;
  }
}

// The answer is 1 whatever PostcardKey does with the key, so a key it ignores, for example while a
// stamp is carried, still counts as handled.
std::optional<int> CreativeScenes::HandleSceneKey(Game& g, int c) {
  if (g.current_scene_ != kPostcardScene) return std::nullopt;
  PostcardKey(g, c);
  return 1;
}

void CreativeScenes::IdleStep(Game& g) {
  // 666 lies outside the character range and is PostcardKey's blink tick. It is sent on every idle
  // step; PostcardKey itself counts the ticks and redraws on only some of them.
  if (g.current_scene_ == kPostcardScene) PostcardKey(g, 666);
  if (g.current_scene_ == kDecoratingScene) SetToolCursor(g);
}

bool CreativeScenes::PointerStep(Game& g) {
  switch (g.current_scene_) {
    case kPostcardScene:
      PostcardStampStep(g);
      return false;  // the zone's cursor follows
    case kDecoratingScene:
      SetToolCursor(g);
      return true;
    case kFlagsScene:
      FlagDragStep(g);
      return true;
    default:
      return false;
  }
}

}  // namespace vorrit
