// The rectangles of the picture still to be recomposed. A new rectangle is merged into the first one in the
// list with an edge within 50 pixels of it, else appended; the flush recomposes each in list order.
#pragma once

#include <vector>

#include "preschool/runtime/display/rect32.h"

namespace pebbrin {

using rect_list = std::vector<Rect32>;

inline constexpr int kMergeDistance = 50;

// The rectangle given normalised (left the smaller x, top the smaller y).
Rect32 new_rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void add_dirty(rect_list& list, const Rect32& rect);
// True when the top-left corner of a, or else its bottom-right corner, lies inside b (edges included).
bool corner_inside(const Rect32& a, const Rect32& b);
// The rectangle a flush recomposes for a node: its top one row up (when above 0) and then down to an even
// row, its bottom one row lower.
Rect32 flush_rect(Rect32 node);

}  // namespace pebbrin
