/*
 * Draws by remainder; the early return keeps the divisor above zero.
 */
#include "preschool/core/random.h"

namespace pebbrin {

int Random::number(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(generator_() % static_cast<std::uint32_t>(n));
}

}  // namespace pebbrin
