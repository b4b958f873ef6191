#include "preschool/runtime/display/dibit_move.h"

#include <algorithm>
#include <cstring>

namespace pebbrin {

namespace {

// Step 2: off-screen parts go, then whatever lies outside the picture.
void clamp_to(Rect32& r, const Dib& picture) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  if (r.right >= kPlayWidth) r.right = kPlayWidth - 1;
  if (r.bottom >= kPlayHeight) r.bottom = kPlayHeight - 1;
  r.right = std::min(r.right, picture.width - 1);
  r.bottom = std::min(r.bottom, picture.height - 1);
}

void copy_plain(Dib& dst, const Rect32& d, const Dib& src, const Rect32& s, int width, int height) {
  for (int r = 0; r < height; ++r) {
    std::memcpy(dst.row(d.top + r) + d.left, src.row(s.top + r) + s.left, static_cast<std::size_t>(width));
  }
}

// Decodes the source stream from its bottom row upwards; only the source rows and columns inside `s` reach
// the destination.
void copy_rle8(Dib& dst, const Rect32& d, const Dib& src, const Rect32& s) {
  const std::span<const std::uint8_t> in = src.bits();
  std::size_t at = 0;
  int picture_row = src.height - 1;  // the row the decoder is in, counted from the top
  int column = 0;
  while (at + 1 < in.size() && picture_row >= s.top) {
    const std::uint8_t count = in[at];
    const std::uint8_t value = in[at + 1];
    at += 2;
    const bool wanted_row = picture_row <= s.bottom;
    std::uint8_t* out = wanted_row ? dst.row(d.top + (picture_row - s.top)) : nullptr;
    if (count > 0) {
      const int first = std::max(column, s.left);
      const int last = std::min(column + count - 1, s.right);
      if (out != nullptr && value != kTransparentIndex && first <= last) {
        std::memset(out + d.left + (first - s.left), value, static_cast<std::size_t>(last - first + 1));
      }
      column += count;
      continue;
    }
    if (value == 0) {  // end of a row
      --picture_row;
      column = 0;
      continue;
    }
    if (value == 1) break;  // end of the picture
    // `value` literal pixels, padded to an even count.
    const std::size_t literal = value;
    const std::size_t present = std::min(literal, in.size() - at);
    if (out != nullptr) {
      for (std::size_t i = 0; i < present; ++i) {
        const int c = column + static_cast<int>(i);
        if (c >= s.left && c <= s.right) out[d.left + (c - s.left)] = in[at + i];
      }
    }
    column += static_cast<int>(literal);
    at += literal + (literal & 1);
  }
}

}  // namespace

int dibit_move(Dib& destination, Rect32 d, const Dib& source, Rect32 s) {
  if (destination.compressed() || destination.empty() || source.empty()) return -1;
  clamp_to(d, destination);
  clamp_to(s, source);
  int width = std::min(d.width(), s.width());
  int height = std::min(d.height(), s.height());
  if (width < 1 || height < 1) return -1;
  d.right = d.left + width - 1;
  s.right = s.left + width - 1;
  d.bottom = d.top + height - 1;
  s.bottom = s.top + height - 1;
  if (source.compression == kRle8Pixels) {
    copy_rle8(destination, d, source, s);
    return 1;
  }
  if (source.bits().size() < static_cast<std::size_t>(source.stride()) * source.height) return -1;
  copy_plain(destination, d, source, s, width, height);
  return 0;
}

}  // namespace pebbrin
