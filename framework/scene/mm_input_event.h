// One mouse event as the scene sees it: canvas coordinates and the button and modifier state.
#pragma once

#include <cstdint>

// Flags: bit 0 a button is down, 1 pressed now, 2 released now, 0x10 the right button, 0x20 Shift, 0x40
// Control.
struct MMInputEvent {
  std::int16_t x = -1;
  std::int16_t y = -1;
  std::uint16_t flags = 0;
  friend bool operator==(const MMInputEvent&, const MMInputEvent&) = default;
};

enum MMInputFlag : std::uint16_t {
  kMMButtonDown = 0x01,
  kMMPressedNow = 0x02,
  kMMReleasedNow = 0x04,
  kMMRightButton = 0x10,
  kMMShiftKey = 0x20,
  kMMControlKey = 0x40,
};
