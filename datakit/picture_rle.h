// Run-length picture items, written from the format's description: head {width, height, flags, 0}, a row
// table of byte offsets from the picture's start (16- or 32-bit), then each row's codes: 00-7F run of c + 1
// copies of the next byte, 80-FE c - 126 literal bytes, FF end of row followed by a fill byte.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "datakit/byte_writer.h"

namespace datakit {

struct RlePictureOptions {
  bool transparent = false;             // flag bit 1: colour 0 is not drawn
  bool long_row_table = true;           // flag bit 0: 32-bit row table entries
  ByteOrder order = ByteOrder::Little;  // Big: head and row table as a big-endian picture file stores them
};

// One row's codes: runs of three or more equal bytes become run codes, everything else literal codes of at
// most 128 bytes (a single byte as a run of one). With `end_fill`, an end-of-row code and that fill byte
// follow. In a `transparent` row every 0 pixel, however few, goes into a run of 0: a literal draws its zeros,
// so a 0 inside one would show as an opaque pixel.
std::vector<std::uint8_t> rle_encode_row(std::span<const std::uint8_t> row, int end_fill = -1,
                                         bool transparent = false);

// A whole picture of `height` rows of `width` pixels, top row first.
std::vector<std::uint8_t> rle_encode_picture(std::span<const std::uint8_t> pixels, int width, int height,
                                             const RlePictureOptions& options = {});

// A picture assembled from hand-made row codes (to reach codes and tables the encoders never write). The head
// says `width` and as many rows as given.
std::vector<std::uint8_t> rle_picture_from_rows(int width, const std::vector<std::vector<std::uint8_t>>& rows,
                                                const RlePictureOptions& options = {});

}  // namespace datakit
