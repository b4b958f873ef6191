// The ink of a glyph FreeType rendered: one byte a pixel, rows x width, 1 where the pixel is drawn, from a
// mono bitmap or a grey one (where half-covered pixels count as drawn).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace plat {

inline std::vector<std::uint8_t> glyph_ink(const FT_Bitmap& bitmap) {
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), 0);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      const bool on =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= 128;
      ink[static_cast<std::size_t>(y * width + x)] = on ? 1 : 0;
    }
  }
  return ink;
}

}  // namespace plat
