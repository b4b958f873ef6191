// Positions, rectangles and hot spots: up to three hit rectangles with a reference point that moves them.
#pragma once

#include <array>
#include <cstdint>

namespace pebbrin {

// Left, top, right, bottom on the play area; every edge inclusive.
struct rect16 {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend bool operator==(const rect16&, const rect16&) = default;
};

// x, y and a third value.
struct position {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
  friend bool operator==(const position&, const position&) = default;
};

struct hot_spot {
  static constexpr int kMaxRects = 3;

  std::uint16_t count = 0;
  std::array<rect16, kMaxRects> rects{};
  std::int16_t x = 0;
  std::int16_t y = 0;

  // Shifts every rectangle by the move from the old point to (new_x, new_y) and keeps the new point.
  void move_to(std::int16_t new_x, std::int16_t new_y);
  // Takes the first rectangles of `relative` (at most 3), offset by (origin_x, origin_y), and that point.
  void set_relative(const hot_spot& relative, std::int16_t origin_x, std::int16_t origin_y);
  bool hit(std::int16_t px, std::int16_t py) const;
  // The smallest rectangle around the used rectangles; all 0 when there are none.
  rect16 bounds() const;
  friend bool operator==(const hot_spot&, const hot_spot&) = default;
};

}  // namespace pebbrin
