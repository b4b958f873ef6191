// Writes 8-bit BMP files: the plain 40-byte-header form, and the variants other programs write (longer
// headers, short colour tables, gaps before the pixels, top-down rows), plus broken ones for the error paths.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/adventure_picture.h"

namespace datakit::adv {

struct BmpOptions {
  std::uint32_t info_header_bytes = 40;  // 40, 108 or 124
  std::uint32_t colours_used = 0;  // 0: a full 256-entry table; else that many entries, stored as the count
  std::uint32_t gap_before_pixels = 0;  // bytes between the colour table and the pixels
  bool top_down = false;                // negative height, top row first
  std::uint16_t bits_per_pixel = 8;     // 24 writes true-colour rows from the palette
  std::uint32_t compression = 0;        // written as given; pixels stay uncompressed
};

std::vector<std::uint8_t> write_bmp(const IndexedPicture& picture, const BmpOptions& options = {});

}  // namespace datakit::adv
