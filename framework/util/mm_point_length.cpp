/*
 * Refines an integer estimate of the square root of x * x + y * y; for (3, 4) the guess 4 + 1 is
 * already 5.
 */
#include "framework/util/mm_point_length.h"

#include <algorithm>
#include <cstdlib>

std::int32_t MMPointLength(MMPoint vector) {
  // 64-bit, so the squares of 16-bit coordinates cannot overflow.
  const std::int64_t a = std::abs(static_cast<std::int64_t>(vector.x));
  const std::int64_t b = std::abs(static_cast<std::int64_t>(vector.y));
  std::int64_t c = std::max(a, b) + std::min(a, b) / 2;
  // The loop divides by c.
  if (c == 0) return 0;
  const std::int64_t square = a * a + b * b;
  for (int step = 0; step < 3; ++step) c = (c + square / c) / 2;
  return static_cast<std::int32_t>(c);
}
