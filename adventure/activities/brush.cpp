/*
 * Recolours pixels of a 640 x 480 palette picture along a line. BrushLine steps along the longer
 * axis and calls PaintPatch at each position, then answers a box that covers the painted area.
 */
#include "adventure/activities/brush.h"

#include <algorithm>
#include <cstdlib>

namespace vorrit {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

void PaintPatch(std::span<std::uint8_t> picture, int x, int y, int w, int h, std::uint8_t colour,
                plat::Rect limit) {
  // A smaller buffer is left untouched, since the rows below index a full picture.
  if (picture.size() < static_cast<std::size_t>(kWidth) * kHeight) return;
  const int left = std::max({x, limit.left, 0});
  const int top = std::max({y, limit.top, 0});
  const int right = std::min({x + w, limit.right, kWidth});
  const int bottom = std::min({y + h, limit.bottom, kHeight});
  for (int row = top; row < bottom; ++row) {
    for (int col = left; col < right; ++col) {
      std::uint8_t& pixel = picture[static_cast<std::size_t>(row) * kWidth + col];
      if (pixel != 0) pixel = colour;
    }
  }
}

plat::Rect BrushLine(std::span<std::uint8_t> picture, int x0, int y0, int x1, int y1, int w, int h,
                     std::uint8_t colour, plat::Rect limit) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int x = x0, y = y0;
  // The error is kept doubled, so that the line ends exactly at (x1, y1).
  int e = 0;
  if (dx > dy) {
    for (int step = 0; step <= dx; ++step) {
      PaintPatch(picture, x, y, w, h, colour, limit);
      x += sx;
      // For dx = 4 and dy = 2, e runs 4, 8 and then back to 0, so y moves after every second step
      // and the patches start at (0,0), (1,0), (2,1), (3,1), (4,2).
      e += 2 * dy;
      if (e > dx) {
        e -= 2 * dx;
        y += sy;
      }
    }
  } else {
    // A single point lands here with dy = 0 and still gets one patch.
    for (int step = 0; step <= dy; ++step) {
      PaintPatch(picture, x, y, w, h, colour, limit);
      y += sy;
      e += 2 * dx;
      if (e > dy) {
        e -= 2 * dy;
        x += sx;
      }
    }
  }
  const int left = std::max(std::min(x0, x1), 0);
  const int top = std::max(std::min(y0, y1), 0);
  // `limit` is not applied here, so the box can be larger than the painted area.
  const int right = std::min(std::max(x0, x1) + w + 1, kWidth);
  const int bottom = std::min(std::max(y0, y1) + h + 1, kHeight);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {left, top, right, bottom};
}

}  // namespace vorrit
