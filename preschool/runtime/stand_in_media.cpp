/*
 * Passes cursor requests on to the platform and keeps the display flags in the engine's window
 * state, with nothing drawn.
 */
#include "preschool/runtime/stand_in_media.h"

#include "preschool/runtime/cursors.h"

namespace pebbrin {

void StandInMedia::release_display() {
  engine_.window.display_held = false;
  engine_.window.display_live = true;  // nothing to draw: the screen is live as soon as it is released
}

std::pair<std::int16_t, std::int16_t> StandInMedia::cursor_position() {
  const plat::Point p = engine_.platform.events().mouse_position();
  return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
}

void StandInMedia::hide_cursor() {
  engine_.platform.cursor().set_system(plat::SystemCursor::Hidden);
}

void StandInMedia::restore_cursor(std::int16_t x, std::int16_t y) {
  engine_.platform.cursor().warp(plat::Point{x, y});
  // choose_cursor only stores the code; the chosen image appears here.
  engine_.platform.cursor().set_image(cursor_, cursor_image(cursor_));
}

// Coordinates count from the play area's origin: with it at (100, 50), (20, 30) warps to (120,
// 80).
void StandInMedia::place_cursor_in_window(std::int16_t x, std::int16_t y) {
  if (engine_.main_window == nullptr) return;
  const plat::Point origin = engine_.window.play_origin;
  engine_.platform.cursor().warp(plat::Point{origin.x + x, origin.y + y});
}

}  // namespace pebbrin
