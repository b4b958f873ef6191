// The activity scenes' vocabulary over the game: the pictures they draw into, their records, the clips they
// play to an end, the pointer for dragging, and their own state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adventure/activities/activity_state.h"
#include "adventure/world/clip_record.h"
#include "platform/types.h"

namespace vorrit {

class Game;
class Story;

class Activity {
 public:
  explicit Activity(Game& game) : g_(game) {}

  Game& game() { return g_; }
  ActivityState& state();
  Story story();

  // Pictures: the back buffer (what the screen shows next), the background (what erasing restores).
  std::span<std::uint8_t> back();
  std::span<std::uint8_t> background();
  // Copies a rectangle (clipped to the screen) from the background into the back buffer.
  void Restore(int x, int y, int width, int height);
  void BlitAll();
  void Blit(int x, int y, int width, int height);
  // A picture of the disc, without its palette, into `sheet` (made 640 x 480).
  bool ReadSheet(const std::string& name, std::vector<std::uint8_t>& sheet);
  // Copies the 80 x 60 cell at (sx, sy) of `sheet` into the back buffer at (x, y); `key` is transparent.
  void DrawCell(const std::vector<std::uint8_t>& sheet, int sx, int sy, int x, int y, std::uint8_t key);

  // Records: still frames drawn and erased, clips played to their end.
  ClipRecord& obj(int i);
  ClipRecord& cmd(int i);
  void Draw(ClipRecord& record, bool into_background);
  void Erase(const ClipRecord& record, bool from_background);
  void PlayToEnd(const ClipRecord& record);

  // The disc's card file, read whole; nullopt-like empty answer when it cannot be opened.
  bool ReadDiscFile(const std::string& name, std::vector<std::uint8_t>& bytes);
  void ShowError(const std::string& text);
  void SeedFromClock();
  std::uint32_t NowMs();

  // The pointer, for dragging: its place on the 640 x 480 picture, a waiting left-button press (taken from
  // the queue, other mouse events dropped), the zone under a screen point, the cursor shown or hidden.
  plat::Point PointerOnScreen();
  std::optional<plat::Point> TakeLeftPress();
  bool CloseWaiting();
  int ZoneAt(plat::Point screen_point);
  void ShowCursor(bool visible);

 private:
  Game& g_;
};

}  // namespace vorrit
