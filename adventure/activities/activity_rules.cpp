/*
 * Decides suitcase matches and deals the rugs from arguments alone; the random source is passed in
 * by the caller.
 */
#include "adventure/activities/activity_rules.h"

#include <algorithm>

namespace vorrit {

bool SuitcasePair(int stage, int language, int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  switch (stage) {
    case 0:
      return lo == hi && lo < 5;
    case 1:
      return lo < 5 && hi == lo + 5;
    case 2:
      // With a word value of 7 the partner is 17 for language 1 and 12 otherwise.
      return lo >= 5 && lo < 10 && hi == lo + (language == 1 ? 10 : 5);
    default:
      return false;
  }
}

std::array<int, 15> DealRugPatterns(const std::function<int(int)>& random) {
  std::array<int, 15> pattern{};
  pattern.fill(-1);
  for (int n = 0; n < 15; ++n) {
    for (;;) {
      const int rug = random(15);
      if (rug < 0 || rug >= 15 || pattern[static_cast<std::size_t>(rug)] != -1) continue;
      // Numbers 0 to 13 are already dealt here, so random(14) repeats exactly one of them.
      pattern[static_cast<std::size_t>(rug)] = n == 14 ? random(14) : n;
      break;
    }
  }
  return pattern;
}

}  // namespace vorrit
