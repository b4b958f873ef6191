/*
 * Gathers changed rectangles into few nodes and shapes each node for its flush.
 */
#include "preschool/runtime/display/dirty_rects.h"

#include <algorithm>

namespace pebbrin {

namespace {

bool within(std::int32_t v, std::int32_t low, std::int32_t high) {
  return v >= low && v <= high;
}

}  // namespace

Rect32 new_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// With {100,100,199,199} listed, {240,100,299,199} merges into {100,100,299,199}, since 199 lies
// within 190..349. The grown node is not compared with the others, so nodes may overlap.
void add_dirty(rect_list& list, const Rect32& r) {
  const Rect32 box{r.left - kMergeDistance, r.top - kMergeDistance, r.right + kMergeDistance,
                   r.bottom + kMergeDistance};
  for (Rect32& n : list) {
    const bool x_near = within(n.left, box.left, box.right) || within(n.right, box.left, box.right);
    const bool y_near = within(n.top, box.top, box.bottom) || within(n.bottom, box.top, box.bottom);
    if (x_near && y_near) {
      n = rect_union(n, r);
      return;
    }
  }
  list.push_back(r);
}

bool corner_inside(const Rect32& a, const Rect32& b) {
  const auto inside = [&](std::int32_t x, std::int32_t y) {
    return within(x, b.left, b.right) && within(y, b.top, b.bottom);
  };
  return inside(a.left, a.top) || inside(a.right, a.bottom);
}

// Top 100 becomes 98, 101 becomes 100, and 0 stays. The bottom may pass the last row; move_imager
// clamps it.
Rect32 flush_rect(Rect32 node) {
  if (node.top > 0) --node.top;
  if (node.top % 2 != 0) --node.top;
  ++node.bottom;
  return node;
}

}  // namespace pebbrin
