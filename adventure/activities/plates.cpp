// Plate choice (scene 18): one of twelve plates is chosen to paint; the chosen plate is shown decorated and
// is carried on as item 4.
#include <string>

#include "adventure/activities/activity.h"
#include "adventure/activities/activity_games.h"
#include "adventure/game.h"
#include "adventure/story/story.h"

namespace vorrit {

namespace {

constexpr int kChosenPlateWord = 108;
constexpr int kFirstPlateZone = 96;
constexpr int kPlates = 12;
constexpr int kDecoratedZone = 248;
constexpr int kDecoratedCommand = kDecoratedZone - 128;
constexpr int kRedrawnObject = 9;
constexpr int kShowAgainZone = 112;
constexpr int kKitchenZone = 17;
constexpr plat::Point kDecoratedPlaces[kPlates] = {{217, 301}, {244, 341}, {201, 305}, {193, 288},
                                                   {225, 278}, {235, 381}, {240, 329}, {239, 337},
                                                   {241, 324}, {227, 290}, {231, 320}, {261, 319}};

// Any word outside 96 to 107 counts as no plate. 0 can stand for that because no plate zone is 0.
int ChosenPlate(Story& story) {
  const int chosen = story.word(kChosenPlateWord);
  return chosen >= kFirstPlateZone && chosen < kFirstPlateZone + kPlates ? chosen : 0;
}

// Fills the shared decorated record before its zone is dispatched, so the zone finds the right
// clip and place. Zone 99 gives n = 3, hence 699_3c.zav at (193, 288).
void PlateShow(Activity& a, int n) {
  n %= kPlates;
  ClipRecord& decorated = a.cmd(kDecoratedCommand);
  decorated.name = "699_" + std::to_string(n) + "c.zav";
  decorated.x = static_cast<std::int16_t>(kDecoratedPlaces[n].x);
  decorated.y = static_cast<std::int16_t>(kDecoratedPlaces[n].y);
  Story story = a.story();
  story.set_cursor_state(1);
  story.dispatch(kDecoratedZone);
}

}  // namespace

void PlateSetup(Activity& a) {
  Story story = a.story();
  if (const int chosen = ChosenPlate(story)) PlateShow(a, chosen - kFirstPlateZone);
}

int PlateClick(Activity& a, int& zone) {
  Story story = a.story();
  if (zone == kKitchenZone) {
    story.set_word(112, 0);
    // Item 4 is taken away on this way out only when item 5 is present; otherwise the chosen plate
    // stays with the player.
    if (story.item(5) != 0) story.set_item(4, 0);
    return 0;
  }
  const int chosen = ChosenPlate(story);
  if (zone >= kFirstPlateZone && zone < kFirstPlateZone + kPlates) {
    if (zone == chosen) return 1;
    if (chosen != 0) {
      // The old decoration goes from both pictures, so that no clip restores it from the background.
      ClipRecord& decorated = a.cmd(kDecoratedCommand);
      decorated.draw_state = 2;
      a.Erase(decorated, true);
      decorated.draw_state = 0;
      // Erasing the decoration also clears what it covered, so object 9 and the undecorated old
      // plate are drawn again. This must happen before the word below is overwritten and PlateShow
      // reuses the record for the new plate.
      a.Draw(a.obj(kRedrawnObject), true);
      a.Draw(a.obj(chosen - kFirstPlateZone), true);
    }
    story.set_word(kChosenPlateWord, zone);
    story.set_item(4, 1);
    a.BlitAll();
    PlateShow(a, zone - kFirstPlateZone);
    return 1;
  }
  // Answering 0 lets the zone dispatched by PlateShow go on; the last return would swallow it.
  if (zone == kDecoratedZone) return 0;
  if (zone == kShowAgainZone && chosen != 0) {
    PlateShow(a, chosen - kFirstPlateZone);
    return 1;
  }
  return 1;
}

}  // namespace vorrit
