// Scaling by a ratio without losing the product's high bits.
#pragma once

#include <cstdint>

// a * b / c rounded to the nearest integer (halves away from zero) over a 64-bit product. -1 when c is 0 or
// the result does not fit, as the Windows function of that name answers; callers guard their divisor.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);
