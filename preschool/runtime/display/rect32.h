// The display's rectangles: left, top, right, bottom as signed 32-bit values, right and bottom inclusive, in
// play-area coordinates (0..639, 0..479).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace pebbrin {

struct Rect32 {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t width() const { return right - left + 1; }
  std::int32_t height() const { return bottom - top + 1; }
  friend bool operator==(const Rect32&, const Rect32&) = default;
};

inline constexpr std::int32_t kPlayWidth = 640;
inline constexpr std::int32_t kPlayHeight = 480;

// True when the two rectangles share at least one pixel.
inline bool rects_meet(const Rect32& a, const Rect32& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

inline Rect32 rect_union(const Rect32& a, const Rect32& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The platform's form: right and bottom exclusive.
inline plat::Rect to_plat(const Rect32& r) {
  return {r.left, r.top, r.right + 1, r.bottom + 1};
}

}  // namespace pebbrin
