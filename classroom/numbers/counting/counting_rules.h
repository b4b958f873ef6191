// The rules of the counting game that need no screen: the range of counts per level, the next count (never
// the same twice in a row) and the five consecutive numbers offered at the third level.
#pragma once

#include <vector>

#include "classroom/numbers/common/draws.h"

namespace counting {

struct CountRange {
  int lowest;
  int highest;
};

// 1..5, 1..8 and 5..15 for levels 0, 1 and 2.
CountRange RangeOfLevel(int level);

// The next count from `nextValue` (a shuffled 1..highest): in the level's range and different from `previous`.
// A source that offers no such value within two passes gives the lowest value that differs.
int NextCount(int level, int previous, const NextDraw& nextValue);

// The first number b of the five offered at the third level, from `nextValue` (a shuffled 1..11):
// b <= n < b + 5 and 1 <= b <= 11.
int ButtonWindow(int n, const NextDraw& nextValue);

// The numbers whose buttons are shown, lowest first.
std::vector<int> ShownNumbers(int level, int windowStart);

}  // namespace counting
