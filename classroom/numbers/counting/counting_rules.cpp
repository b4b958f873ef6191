/*
 * Turns draws handed in by the caller into the numbers of a counting problem, giving up after a
 * limited count of draws and then computing a value, so a poor source cannot loop forever.
 */
#include "classroom/numbers/counting/counting_rules.h"

#include <algorithm>

namespace counting {

namespace {
constexpr int kWindow = 5;
constexpr int kLastWindowStart = 11;
}  // namespace

CountRange RangeOfLevel(int level) {
  switch (level) {
    case 0:
      return {1, 5};
    case 1:
      return {1, 8};
    default:
      return {5, 15};
  }
}

int NextCount(int level, int previous, const NextDraw& nextValue) {
  const CountRange range = RangeOfLevel(level);
  for (int tries = 2 * range.highest + 2; tries > 0; --tries) {
    const int v = nextValue();
    if (v >= range.lowest && v <= range.highest && v != previous) return v;
  }
  // If the level 0 range finds nothing and `previous` is 1, this gives 2; any other `previous`
  // gives 1.
  return previous == range.lowest ? range.lowest + 1 : range.lowest;
}

int ButtonWindow(int n, const NextDraw& nextValue) {
  for (int tries = 2 * kLastWindowStart + 2; tries > 0; --tries) {
    const int b = nextValue();
    if (b >= 1 && b <= kLastWindowStart && b <= n && n < b + kWindow) return b;
  }
  // For n = 15 this is 11 (11 to 15 offered); for n = 3, -1 is raised to 1.
  return std::clamp(n - kWindow + 1, 1, kLastWindowStart);
}

std::vector<int> ShownNumbers(int level, int windowStart) {
  std::vector<int> numbers;
  if (level < 2) {
    for (int m = 1; m <= RangeOfLevel(level).highest; ++m) numbers.push_back(m);
    return numbers;
  }
  for (int m = windowStart; m < windowStart + kWindow; ++m) numbers.push_back(m);
  return numbers;
}

}  // namespace counting
