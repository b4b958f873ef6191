/*
 * Makes the drill's decisions from the arguments alone and keeps no state. Random draws come from
 * the caller, as a number or through a callback, so equal draws give equal results. The talk
 * functions return keys and numbers, which the caller turns into sounds.
 */
#include "classroom/numbers/multiplication/multiplication_rules.h"

#include <algorithm>

namespace multiplication {

bool IsDrawableFactor(int factor) {
  return factor >= 1 && factor <= kLargestFactor;
}

// For 2 × 3 with 3 wrong choices and distractors up to 8, the list starts as 6, 5; draws of 5, 8
// and 2 then give 6, 5, 8, 2, the repeated 5 being skipped. For 2 × 2 the sum equals the product
// and is left out. An empty callback ends the search at once.
std::vector<int> AnswerValues(int a, int b, int wrongChoices, int maxDistractor,
                              const std::function<int()>& nextDistractor) {
  const int product = a * b;
  const int sum = a + b;
  std::vector<int> values{product};
  const int wanted = 1 + std::max(wrongChoices, 0);
  if (sum != product && static_cast<int>(values.size()) < wanted) values.push_back(sum);
  const auto offered = [&](int v) { return std::find(values.begin(), values.end(), v) != values.end(); };
  // Two passes of the shuffled range are enough to meet every value in it; a range with too few acceptable
  // values gives fewer buttons instead of a search that never ends.
  const int tries = 2 * std::max(maxDistractor, 0) + 2;
  for (int t = 0; t < tries && static_cast<int>(values.size()) < wanted && nextDistractor; ++t) {
    const int v = nextDistractor();
    if (v < 1 || v > maxDistractor || offered(v)) continue;
    values.push_back(v);
  }
  return values;
}

Point CellPosition(Point rowPosition, Point columnOffset) {
  return {rowPosition.x + columnOffset.x, rowPosition.y + columnOffset.y};
}

Point ShadowPosition(Point cell) {
  return {cell.x - 3, cell.y - 2};
}

Point AnswerLabelPosition(bool alternativeLayout, int answer, Point layoutPoint) {
  if (alternativeLayout && answer > 9) layoutPoint.x -= 5;
  return layoutPoint;
}

namespace {
TalkItem Sound(int key, int n = 0) {
  return {TalkItem::kSetSound, key, n};
}
TalkItem Number(int n) {
  return {TalkItem::kNumber, 0, n};
}
}  // namespace

std::vector<TalkItem> ColumnTalk(int a) {
  if (a == 1) return {Sound(7, 1), Number(a), Sound(0)};
  return {Sound(7, 0), Number(a), Sound(1)};
}

std::vector<TalkItem> GridTalk(int a, int b) {
  int key = 4;
  // The case of both factors being 1 must be tested first, since the later tests would match it
  // too. A 1 × 4 grid gives the number 4, then keys 3 and 6.
  if (a == 1 && b == 1)
    key = 2;
  else if (b == 1)
    key = 5;
  else if (a == 1)
    key = 3;
  return {Number(b), Sound(key), Sound(6)};
}

std::vector<TalkItem> AnswerTalk(int a, int b) {
  return {Sound(0), Number(a), Sound(1), Number(b), Sound(2), Number(a * b)};
}

bool IsInterrupt(std::uint8_t code, bool solved) {
  switch (code) {
    case 0:
    case 1:
    case 2:
      return true;
    case 25:
      return solved;
    case 36:
      return !solved;
    default:
      return false;
  }
}

WrongRemark WrongRemarkFor(int draw) {
  if (draw == 0) return WrongRemark::kAnimation;
  // Draws 2 and 3 both fall through to nothing, so half of the wrong answers get no remark.
  if (draw == 1) return WrongRemark::kSharedRemark;
  return WrongRemark::kNothing;
}

bool UsesAlternativeLayout(int level, int draw) {
  // Levels count from 0, so 2 is the third.
  return level == 2 && draw <= 4;
}

bool PraiseNamesSentence(int draw) {
  return draw > 3;
}

}  // namespace multiplication
