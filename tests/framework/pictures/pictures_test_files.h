// Picture files for the picture tests, built by datakit in a temporary disc folder.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/picture_file_writer.h"

namespace pictures_test {

using Bytes = std::vector<std::uint8_t>;

// A w x h picture whose pixel (x, y) is 1 + x + 10 y (mod 256), with a 0 at (1, 1) when the picture has it.
inline datakit::PictureSpec Picture(int width, int height) {
  datakit::PictureSpec entry;
  entry.width = width;
  entry.height = height;
  entry.pixels.resize(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      entry.pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(1 + x + 10 * y);
  }
  if (width > 1 && height > 1) entry.pixels[static_cast<std::size_t>(width + 1)] = 0;
  return entry;
}

inline std::uint8_t PixelOf(const datakit::PictureSpec& entry, int x, int y) {
  return entry.pixels[static_cast<std::size_t>(y * entry.width + x)];
}

// Palette p: entry i is blue i, green p, red 255 - i, flags 0.
inline datakit::PaletteBytes Palette(int p) {
  datakit::PaletteBytes palette{};
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(p),
                                            static_cast<std::uint8_t>(255 - i), 0};
  }
  return palette;
}

}  // namespace pictures_test
