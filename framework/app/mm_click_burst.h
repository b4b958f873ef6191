// The presses of a hurried double or triple click. A press that follows the one before within the
// double-click time and near the same spot continues its burst, and a whole burst belongs to the screen on
// which its first press was made: the later clicks of a burst that opened a new screen are not clicks on that
// screen.
#pragma once

#include <cstdint>

#include "platform/types.h"

class MMClickBurst {
 public:
  // The distance, either way, that a double click may move.
  static constexpr int kDoubleClickDistance = 4;
  // The screen of presses made before the screen that shows now: it never matches a screen number.
  static constexpr std::uint32_t kEarlierScreen = 0xFFFFFFFFu;

  // Notes a press made at `timeMs` (clock time) at `pos` while `screen` showed, `doubleClickMs` being the
  // system's double-click time; returns the screen the press belongs to: that of the burst it continues, else
  // `screen`.
  std::uint32_t NotePress(std::uint32_t timeMs, plat::Point pos, std::uint32_t screen,
                          std::uint32_t doubleClickMs);

 private:
  bool started_ = false;
  std::uint32_t lastPressMs_ = 0;
  plat::Point lastPos_;
  std::uint32_t screen_ = kEarlierScreen;
};
