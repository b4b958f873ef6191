/*
 * Repaints a connected region in waves: each round visits the pixels painted in the last one,
 * paints their matching neighbours and collects these for the next, until a round paints nothing.
 */
#include "adventure/story/flood_fill.h"

#include <vector>

namespace vorrit {

namespace {

constexpr std::size_t kWidth = 640;
constexpr std::size_t kPixels = kWidth * 480;

}  // namespace

bool FloodFill(std::span<std::uint8_t> buffer, int x, int y, std::uint8_t value) {
  if (buffer.size() != kPixels || x < 0 || y < 0 || x >= 640 || y >= 480) return false;
  const std::size_t start = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
  const std::uint8_t old = buffer[start];
  // Needed for the loop to end: with old equal to value, painted pixels would still match and be
  // collected again for ever.
  if (old == value || old == 0) return false;

  // Two frontiers that grow as needed, so that no region is too large.
  std::vector<std::size_t> current{start}, next;
  // Painting at once also marks the pixel as seen, so it enters a frontier only once.
  auto take = [&](std::size_t p) {
    if (buffer[p] != old) return;
    buffer[p] = value;
    next.push_back(p);
  };
  while (!current.empty()) {
    next.clear();
    for (const std::size_t p : current) {
      // Matters in the first round alone, where the start is still unpainted.
      take(p);
      if (p + 1 < kPixels) take(p + 1);
      if (p >= 1) take(p - 1);
      if (p >= kWidth) take(p - kWidth);
      if (p + kWidth < kPixels) take(p + kWidth);
    }
    current.swap(next);
  }
  return true;
}

}  // namespace vorrit
