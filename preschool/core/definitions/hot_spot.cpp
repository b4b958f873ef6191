/*
 * Shifts, tests and bounds a small set of hit rectangles. The point (x, y) is what the rectangles
 * are currently placed against, so move_to and set_relative change both together. Loops stop at
 * three rectangles even when count is larger, which keeps them inside the array.
 */
#include "preschool/core/definitions/hot_spot.h"

#include <algorithm>

namespace pebbrin {

namespace {
std::int16_t shifted(std::int16_t value, int by) {
  return static_cast<std::int16_t>(value + by);
}
}  // namespace

void hot_spot::move_to(std::int16_t new_x, std::int16_t new_y) {
  // The shift is measured from the old point, so it is taken before x changes: moving x from 10 to
  // 30 turns a left edge of 15 into 35.
  const int dx = new_x - x;
  const int dy = new_y - y;
  for (int i = 0; i < std::min<int>(count, kMaxRects); ++i) {
    rect16& r = rects[i];
    r = {shifted(r.left, dx), shifted(r.top, dy), shifted(r.right, dx), shifted(r.bottom, dy)};
  }
  x = new_x;
  y = new_y;
}

void hot_spot::set_relative(const hot_spot& relative, std::int16_t origin_x, std::int16_t origin_y) {
  count = std::min<std::uint16_t>(relative.count, kMaxRects);
  for (int i = 0; i < count; ++i) {
    const rect16& r = relative.rects[i];
    rects[i] = {shifted(r.left, origin_x), shifted(r.top, origin_y), shifted(r.right, origin_x),
                shifted(r.bottom, origin_y)};
  }
  x = origin_x;
  y = origin_y;
}

bool hot_spot::hit(std::int16_t px, std::int16_t py) const {
  for (int i = 0; i < std::min<int>(count, kMaxRects); ++i) {
    const rect16& r = rects[i];
    if (px >= r.left && px <= r.right && py >= r.top && py <= r.bottom) return true;
  }
  return false;
}

rect16 hot_spot::bounds() const {
  if (count == 0) return {};
  // Starts inside out, so that the first rectangle within the 640x480 area sets all four edges.
  rect16 b{640, 480, 0, 0};
  for (int i = 0; i < std::min<int>(count, kMaxRects); ++i) {
    const rect16& r = rects[i];
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

}  // namespace pebbrin
