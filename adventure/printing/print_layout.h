// Where a picture goes on the printed page, and the row flip of bottom-up pictures.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace vorrit {

// The picture across the page's width with its own proportions; when that is taller than the page, as tall as
// the page and narrower. Never wider or taller than the page.
plat::Rect PrintRect(int picture_width, int picture_height, int page_width, int page_height);

// Swaps row i with row rows - 1 - i for every i below rows / 2.
void FlipDib(std::span<std::uint8_t> pixels, int row_bytes, int rows);

}  // namespace vorrit
