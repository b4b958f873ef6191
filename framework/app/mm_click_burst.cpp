/*
 * Assigns each mouse press to a screen by chaining it to the press before.
 */
#include "framework/app/mm_click_burst.h"

#include <cstdlib>

std::uint32_t MMClickBurst::NotePress(std::uint32_t timeMs, plat::Point pos, std::uint32_t screen,
                                      std::uint32_t doubleClickMs) {
  // With 500 ms allowed, presses at 0, 400 and 800 on one spot form one burst, since each is
  // measured from the last.
  const bool continues = started_ && timeMs - lastPressMs_ <= doubleClickMs &&
                         std::abs(pos.x - lastPos_.x) <= kDoubleClickDistance &&
                         std::abs(pos.y - lastPos_.y) <= kDoubleClickDistance;
  if (!continues) screen_ = screen;
  started_ = true;
  lastPressMs_ = timeMs;
  lastPos_ = pos;
  return screen_;
}
