// The pictures the picture benchmarks work on, at a screen's size (640x480) and at a print band's (2400
// wide): a typical scene (flat areas, detailed strips, transparent holes) and a busy one (mostly literals).
#pragma once

#include <cstdint>
#include <vector>

namespace bench_content {

struct PictureSize {
  int width;
  int height;
};

inline constexpr PictureSize kScreen{640, 480};
inline constexpr PictureSize kPrintBand{2400, 256};

// Flat areas 80 pixels wide and 40 high, a strip of 16 detailed rows in every 64, and 8x8 holes of colour 0
// on diagonals.
inline std::vector<std::uint8_t> scene_pixels(PictureSize size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      auto value = static_cast<std::uint8_t>(10 + ((y / 40) * 8 + x / 80) % 230);
      if ((y / 16) % 4 == 1) value = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
      if ((x / 8 + y / 8) % 9 == 0) value = 0;
      pixels[static_cast<std::size_t>(y) * size.width + x] = value;
    }
  }
  return pixels;
}

// Dithered noise: every pixel drawn from a small generator, one in eight repeating its left neighbour.
inline std::vector<std::uint8_t> busy_pixels(PictureSize size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  std::uint32_t state = 0x2545F491u;
  std::uint8_t previous = 0;
  for (std::uint8_t& pixel : pixels) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    pixel = (state >> 29) == 0 ? previous : static_cast<std::uint8_t>(state >> 8);
    previous = pixel;
  }
  return pixels;
}

}  // namespace bench_content
