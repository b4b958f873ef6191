// What the display keeps for the run: the backgrounds, the palette taken from the first one, the work
// buffer the compositor builds each rectangle in, the display timing and the redraw flags.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen/display.h"
#include "preschool/runtime/display/dib.h"

namespace pebbrin {

struct display_state {
  static constexpr int kAlternates = 4;

  std::shared_ptr<Dib> background;
  std::array<std::shared_ptr<Dib>, kAlternates> alternates;
  std::string background_name;
  // A background picture that could not be read was told by name: the first paint without one adds no box.
  bool background_trouble_told = false;

  std::optional<plat::Palette> palette;  // made from the first background
  bool palette_prepared = false;         // the identity palette is on the display
  bool system_palette_taken = false;

  Dib work;  // the compositor's 640x480 buffer, made at its first use

  std::uint32_t timer_start = 0;
  std::int32_t display_time = -1;  // ms of the last timed display, at most 300; -1 before the first
  std::int32_t display_factor = 0;

  bool full_redraw = false;
  bool logo_pending = true;
};

}  // namespace pebbrin
