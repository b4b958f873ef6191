// Points and rectangles of the framework: signed 16-bit pixels, right and bottom exclusive.
#pragma once

#include <cstdint>

struct MMPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const MMPoint&, const MMPoint&) = default;
};

struct MMRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // No area: zero or negative width or height.
  bool IsEmpty() const { return left >= right || top >= bottom; }
  // An empty rectangle takes the other; an empty other changes nothing; else the bounding box.
  MMRect& Union(const MMRect& other);
  // The overlap; a crossing result becomes {0, 0, 0, 0}, a zero-width or zero-height one stays as computed.
  MMRect& Intersect(const MMRect& other);
  friend bool operator==(const MMRect&, const MMRect&) = default;
};

void MMRectUnion(MMRect& out, const MMRect& a, const MMRect& b);
void MMRectIntersection(MMRect& out, const MMRect& a, const MMRect& b);
