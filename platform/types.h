// Small value types shared by every platform service.
#pragma once

#include <algorithm>
#include <cstdint>

namespace plat {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Right and bottom edges are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles (empty when they do not meet).
inline Rect intersect(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A read-only view of 8-bit palette-indexed pixels. `stride` may be negative for bottom-up images.
struct Pixels8View {
  const std::uint8_t* pixels = nullptr;  // first byte of the top row
  int width = 0;
  int height = 0;
  long stride = 0;
  const std::uint8_t* row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

}  // namespace plat
