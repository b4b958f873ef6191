/*
 * Computes a * b / c in 64 bits, rounding to the nearest with halves away from zero: -5 * 1 / 2
 * gives (5 + 1) / 2 = 3, hence -3. A zero divisor or a result beyond 32 bits gives -1.
 */
#include "framework/util/mm_muldiv.h"

#include <cstdlib>

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::abs(static_cast<std::int64_t>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(c));
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<std::int32_t>(result);
}
