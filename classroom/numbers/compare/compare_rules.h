// The rules of comparing groups that need no screen: the mixed groups of the third level, the odd number of
// target items that keeps the groups from tying, the judging of a group button and the more/fewer question.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/numbers/common/draws.h"

namespace compare {

// T items split into k parts of at least one each (T below k is taken as k).
std::vector<int> SplitParts(int total, int parts, const RangeDraw& range);

// The number of target items among 2N places of which T hold other items: odd, 1..2N − T.
int OddTarget(int slotsPerGroup, int others, const RangeDraw& range);

// Whether button b (0 first group, 1 second) answers the question: the larger group for a more question
// (more = true), the smaller for a fewer one.
bool JudgeCompare(int first, int second, int button, bool more);

// A more question when the millisecond time × 13 (a 32-bit product that may wrap) leaves a remainder below
// 4 on division by 7, the remainder taking the product's sign.
bool MoreQuestion(std::int32_t ms);

// Odd-numbered hint requests (1, 3, ...) repeat the question; even ones play the hint.
constexpr bool HintRepeatsQuestion(int request) {
  return request % 2 == 1;
}

}  // namespace compare
