/*
 * Paints clipped rectangles into an indexed picture and makes test palettes.
 */
#include "datakit/adventure_picture.h"

#include <algorithm>

namespace datakit::adv {

void IndexedPicture::fill_rect(int left, int top, int right, int bottom, std::uint8_t value) {
  // Clipping comes first because at() checks no bounds. A rectangle wholly outside leaves an empty
  // range and paints nothing.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) at(x, y) = value;
  }
}

std::array<plat::Rgb, 256> ramp_palette(int seed) {
  std::array<plat::Rgb, 256> p{};
  for (int i = 0; i < 256; ++i) {
    // Red equals the index, so entries differ whatever the seed.
    p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 7 + seed * 40) & 0xFF),
            static_cast<std::uint8_t>((255 - i + seed * 90) & 0xFF)};
  }
  return p;
}

}  // namespace datakit::adv
