// The breadth-first fill of a 640x480 byte picture: the click-zone mask when the story removes or renumbers a
// zone, the background when a page is painted.
#pragma once

#include <cstdint>
#include <span>

namespace vorrit {

// Replaces the region of equal values around (x, y) by `value`. Nothing happens when the start holds 0 or
// already holds `value`, when the buffer is not 640x480 or the start lies outside it. Horizontal neighbours
// are taken in the linear buffer, so a region touching the right edge goes on at the left of the next row.
// Answers whether anything changed.
bool FloodFill(std::span<std::uint8_t> buffer, int x, int y, std::uint8_t value);

}  // namespace vorrit
