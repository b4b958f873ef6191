// The creative activities: the scrapbook's decorating table (scene 32) and viewer (scene 35), the flag game
// (scene 33), the stamps (scene 7) and the postcard desk (scene 14). The game's dispatch points hand these
// scenes' zones, set-ups, keys and idle steps to the functions here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "adventure/world/clip_record.h"
#include "platform/types.h"

namespace vorrit {

class Game;

class CreativeScenes {
 public:
  // The zone handler of one of these scenes: 1 handled, 0 to let the (possibly rewritten) zone go on;
  // nullopt for any other scene.
  static std::optional<int> Command(Game& g, int& zone);
  // Record and background changes before the pictures are drawn.
  static void EnterScene(Game& g, int scene);
  // The set-up after the pictures are loaded; false for any other scene.
  static bool DrawSceneState(Game& g, int scene);
  // A key of the postcard desk; nullopt in any other scene.
  static std::optional<int> HandleSceneKey(Game& g, int c);
  // The idle step's part: the postcard's blinking text cursor, the scrapbook's tool cursor.
  static void IdleStep(Game& g);
  // The pointer moved: a carried stamp or flag follows it, the scrapbook shows its tool. True when the
  // scene set its own cursor.
  static bool PointerStep(Game& g);

  // Scrapbook.
  static void EnterDecorating(Game& g);
  static int DecoratingCommand(Game& g, int zone);
  static void SetToolCursor(Game& g);
  static int ViewerCommand(Game& g, int& zone);
  static void DrawSpread(Game& g);

  // Flags and stamps.
  static void FlagsSetup(Game& g);
  static int FlagsClick(Game& g, int zone);
  static void FlagDragStep(Game& g);
  static bool AllFlagsPlaced(const Game& g);
  static int FlagFeedback(Game& g, int flag);
  static void StampsEnter(Game& g);
  static int StampsClick(Game& g, int zone);

  // Postcard.
  static void PostcardSetup(Game& g);
  static int PostcardClick(Game& g, int zone);
  static void PostcardKey(Game& g, int c);
  static void PostcardStampStep(Game& g);

 private:
  static int CurrentPage(Game& g, bool report);
  // Page `page`'s picture (600 wide) into `pixels`; its height, or nullopt once told why it cannot be shown.
  static std::optional<int> ReadPagePicture(Game& g, int page, std::span<std::uint8_t> pixels);
  static void PlayToEnd(Game& g, ClipRecord& record);
  static plat::Point PointerInPicture(Game& g);
  static void FillColourSpots(Game& g);
  static void FillAndShow(Game& g, int x, int y, int colour);
  static void BrushLoop(Game& g, plat::Point start);
  static void PrintArea(Game& g, plat::Rect area, plat::Point wait_clip);
  static void DiscardPending(Game& g);
  static void DrawFlag(Game& g, plat::Point& position, int flag, std::uint8_t* target, bool blit);
  static void RestoreFlagRect(Game& g, plat::Point& position, std::uint8_t* target,
                              const std::uint8_t* source, bool blit);
  static bool StampDrag(Game& g, int stamp);
  static plat::Rect StampRect(const Game& g);
  // The carried stamp's sheet cell at `position`, no further than `within` (the screen, or the card it
  // marks).
  static void DrawStamp(Game& g, plat::Point position, std::uint8_t* target, plat::Rect within);
  static void RestoreStampRect(Game& g, bool blit);
  static void RedrawLine(Game& g);
  static void FreePostcard(Game& g);
};

}  // namespace vorrit
