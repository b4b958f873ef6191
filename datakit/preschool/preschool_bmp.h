// Writes the preschool title's pictures: 8-bit bitmaps, plain or run-length encoded (RLE8) with pixels of
// index 255 left as transparent runs, with or without the 14-byte file header, with a 40-byte information
// header or a 12-byte core header.
#pragma once

#include <cstdint>
#include <vector>

#include "datakit/adventure_picture.h"

namespace datakit::preschool {

using datakit::adv::IndexedPicture;

struct PictureOptions {
  bool rle8 = false;
  bool file_header = true;
  bool core_header = false;      // 12-byte header, 3-byte colour entries; plain pixels only
  bool zero_image_size = false;  // leave the image-size field 0 for the reader to compute
  std::uint32_t colours = 256;   // entries written in the colour table (and stored as colours used)
};

// The RLE8 stream of a picture: runs of equal pixels (index 255 always as runs, which the title draws as
// transparent), literal groups of three or more other pixels padded to an even length, (0, 0) after each row
// from the bottom row up, and (0, 1) at the end. It never writes a delta (0, 2).
std::vector<std::uint8_t> encode_rle8(const IndexedPicture& picture);

std::vector<std::uint8_t> write_picture(const IndexedPicture& picture, const PictureOptions& options = {});

// A picture of one colour with the ramp palette; handy for fixtures.
IndexedPicture filled_picture(int width, int height, std::uint8_t index, int palette_seed = 0);

}  // namespace datakit::preschool
