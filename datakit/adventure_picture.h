// An 8-bit picture with its 256-colour palette, as the adventure title's picture writers take it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace datakit::adv {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // top row first, width per row
  std::array<plat::Rgb, 256> palette{};

  IndexedPicture() = default;
  IndexedPicture(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Paints a rectangle (right and bottom exclusive), clipped to the picture.
  void fill_rect(int left, int top, int right, int bottom, std::uint8_t value);
};

// A palette with a distinct colour at every entry (a fixed pattern), handy for telling pictures apart.
std::array<plat::Rgb, 256> ramp_palette(int seed = 0);

}  // namespace datakit::adv
