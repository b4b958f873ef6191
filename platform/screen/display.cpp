/*
 * Supplies the reserved palette colours, a palette built from them, and the PNG snapshot a Display
 * takes through its own virtual accessors.
 */
#include "platform/screen/display.h"

namespace plat {

const std::array<Rgb, 20>& fixed_system_colours() {
  // Entries 0-9 then 246-255 of a palette display's reserved colours.
  static const std::array<Rgb, 20> colours = {{
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  }};
  return colours;
}

Palette system_palette() {
  Palette p{};
  const auto& fixed = fixed_system_colours();
  for (int i = 0; i < 10; ++i) {
    // Colours 0-9 keep their index and 10-19 land at 246-255; the entries between stay as `p{}`
    // left them.
    p[i] = fixed[i];
    p[246 + i] = fixed[10 + i];
  }
  return p;
}

bool Display::write_png(const std::string& path) const {
  const Pixels8View view{screen().data(), width(), height(), width()};
  return write_png_8bit(path, view, palette());
}

}  // namespace plat
