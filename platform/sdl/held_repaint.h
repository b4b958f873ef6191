// A repaint that the display held back so that presents coming in quick succession are shown together. A
// wait on real time shows it once its time has come, so that a frame drawn just before a wait is on the
// screen during the wait, not after it.
#pragma once

#include <cstdint>
#include <optional>

namespace plat::sdl {

class HeldRepaint {
 public:
  virtual ~HeldRepaint() = default;
  // Shows the held repaint when its time has come. Answers the milliseconds until the one still held is due,
  // nullopt when none is held (any more).
  virtual std::optional<std::uint32_t> show_held_repaint_when_due() = 0;
};

}  // namespace plat::sdl
