#include "framework/util/mm_random.h"

namespace {

constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kQuotient = 127773;  // kModulus / kMultiplier
constexpr std::int32_t kRemainder = 2836;   // kModulus % kMultiplier
constexpr int kTableSize = 32;
constexpr int kWarmUp = 8;
constexpr std::int32_t kTableDivisor = 67108864;  // 2^26 maps 1 .. 2^31 - 2 onto the table

struct Generator {
  std::int32_t seed = -1;
  std::int32_t state = 0;
  std::int32_t table[kTableSize] = {};
  std::int32_t last = 0;
};

Generator generator;

// Schrage's method: 16807 * state mod (2^31 - 1) without overflowing 32 bits.
void Step() {
  std::int32_t& s = generator.state;
  s = kMultiplier * (s % kQuotient) - kRemainder * (s / kQuotient);
  if (s < 0) s += kModulus;
}

}  // namespace

void MMRandomSeed(std::int32_t x) {
  // A seed that is a multiple of the modulus would leave the state at 0 for ever, and the absolute value of
  // the smallest integer does not fit: reduce in 64 bits first.
  std::int64_t reduced = static_cast<std::int64_t>(x);
  if (reduced < 0) reduced = -reduced;
  reduced %= kModulus;
  if (reduced == 0) reduced = 1;
  generator.seed = static_cast<std::int32_t>(reduced);
  generator.state = generator.seed;
  for (int i = 0; i < kWarmUp; ++i) Step();
  for (int i = kTableSize - 1; i >= 0; --i) {
    Step();
    generator.table[i] = generator.state;
  }
  generator.last = generator.table[0];
}

std::int32_t MMRandomNext() {
  Step();
  const int j = generator.last / kTableDivisor;
  generator.last = generator.table[j];
  generator.table[j] = generator.state;
  return generator.last;
}

std::int32_t MMRandomRange(std::int32_t a, std::int32_t b) {
  // b < a has no value to give (and b = a - 1 would divide by zero): the range collapses to a.
  if (b < a) return a;
  const std::int64_t span = static_cast<std::int64_t>(b) - a + 1;
  return static_cast<std::int32_t>(a + MMRandomNext() % span);
}
