// Rectangle helpers on the engine's 16-bit, edge-inclusive coordinates.
#pragma once

#include <cstdint>

namespace pebbrin {

struct Point16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// True when the rectangle (a1 top-left, b1 bottom-right) and the rectangle (a2, b2) overlap or touch.
inline bool rects_overlap(Point16 a1, Point16 b1, Point16 a2, Point16 b2) {
  return a1.x <= b2.x && a2.x <= b1.x && a1.y <= b2.y && a2.y <= b1.y;
}

}  // namespace pebbrin
