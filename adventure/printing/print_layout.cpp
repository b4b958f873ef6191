/*
 * Fits a picture into a printed page in whole numbers and turns a picture's rows upside down in
 * place.
 */
#include "adventure/printing/print_layout.h"

#include <algorithm>

namespace vorrit {

plat::Rect PrintRect(int picture_width, int picture_height, int page_width, int page_height) {
  if (picture_width <= 0 || picture_height <= 0 || page_width <= 0 || page_height <= 0) return {0, 0, 0, 0};
  std::int64_t width = page_width;
  // The product is taken in 64 bits before dividing. A 640 by 480 picture on a 2400 by 1500 page
  // comes to 1800 rows, too tall, so it becomes 2000 by 1500.
  std::int64_t height = width * picture_height / picture_width;
  if (height > page_height) {
    height = page_height;
    width = std::min<std::int64_t>(page_width, height * picture_width / picture_height);
  }
  return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

void FlipDib(std::span<std::uint8_t> pixels, int row_bytes, int rows) {
  if (row_bytes <= 0 || rows <= 0 ||
      pixels.size() / static_cast<std::size_t>(row_bytes) < static_cast<std::size_t>(rows))
    return;
  const auto row = static_cast<std::size_t>(row_bytes);
  // With an odd count the middle row stays: 5 rows swap 0 with 4 and 1 with 3.
  for (int i = 0; i < rows / 2; ++i) {
    auto top = pixels.subspan(static_cast<std::size_t>(i) * row, row);
    auto bottom = pixels.subspan(static_cast<std::size_t>(rows - 1 - i) * row, row);
    std::swap_ranges(top.begin(), top.end(), bottom.begin());
  }
}

}  // namespace vorrit
