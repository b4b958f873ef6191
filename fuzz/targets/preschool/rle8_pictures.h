// What the preschool picture targets share to read a run-length picture back: its pixels decoded onto a
// picture of the transparent colour (so that transparent runs, literal pixels of that colour and pixels the
// codes never reach all read the same), a picture made from the picture writer's RLE8 codes, and the file of
// a run-length picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "datakit/preschool/preschool_bmp.h"
#include "preschool/runtime/display/dibit_move.h"

namespace fuzzing {

// The top-left part of `picture` that the play area holds, as decoded by dibit_move.
inline datakit::preschool::IndexedPicture decode_rle8(const pebbrin::Dib& picture) {
  const int width = std::min(picture.width, pebbrin::kPlayWidth);
  const int height = std::min(picture.height, pebbrin::kPlayHeight);
  pebbrin::Dib canvas = pebbrin::Dib::make_plain(width, height);
  std::fill(canvas.bits().begin(), canvas.bits().end(), pebbrin::kTransparentIndex);
  pebbrin::dibit_move(canvas, {0, 0, width - 1, height - 1}, picture, {0, 0, width - 1, height - 1});
  datakit::preschool::IndexedPicture pixels(width, height);
  for (int y = 0; y < height; ++y)
    std::copy_n(canvas.row(y), width, pixels.pixels.begin() + static_cast<long>(y) * width);
  return pixels;
}

// A run-length picture holding `codes` for a picture of `width` x `height`.
inline pebbrin::Dib rle8_picture(int width, int height, const std::vector<std::uint8_t>& codes) {
  pebbrin::Dib picture;
  picture.width = width;
  picture.height = height;
  picture.compression = pebbrin::kRle8Pixels;
  if (picture.allocate(codes.size(), nullptr)) std::copy(codes.begin(), codes.end(), picture.bits().begin());
  return picture;
}

// The bytes of a run-length picture file without its file header (a 40-byte information header and a
// one-colour table) holding `codes` for a picture of `width` x `height`.
inline std::vector<std::uint8_t> rle8_file(int width, int height, const std::vector<std::uint8_t>& codes) {
  std::vector<std::uint8_t> file;
  const auto u32 = [&file](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  u32(40), u32(static_cast<std::uint32_t>(width)), u32(static_cast<std::uint32_t>(height));
  file.insert(file.end(), {1, 0, 8, 0});  // one plane, 8 bits
  u32(pebbrin::kRle8Pixels), u32(static_cast<std::uint32_t>(codes.size())), u32(0), u32(0), u32(1), u32(0);
  u32(0);  // the one colour
  file.insert(file.end(), codes.begin(), codes.end());
  return file;
}

}  // namespace fuzzing
