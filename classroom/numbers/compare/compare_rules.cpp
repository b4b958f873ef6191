/*
 * Plain arithmetic for building and judging group comparisons, with random values drawn through
 * the caller's range function.
 */
#include "classroom/numbers/compare/compare_rules.h"

#include <algorithm>
#include <numeric>

namespace compare {

std::vector<int> SplitParts(int total, int parts, const RangeDraw& range) {
  if (parts < 1) return {};
  total = std::max(total, parts);
  std::vector<int> result(static_cast<std::size_t>(parts), 1);
  int before = 0;
  for (int i = 0; i + 1 < parts; ++i) {
    // Holds back one item for each part: 7 into 3 allows an extra of 1..4 first; drawing 2 gives
    // 3, and the rest may become 2 and 2.
    const int extra = total - before - parts;
    if (extra > 0) result[static_cast<std::size_t>(i)] += range(1, extra);
    before += result[static_cast<std::size_t>(i)];
  }
  result.back() = total - before;
  return result;
}

int OddTarget(int slotsPerGroup, int others, const RangeDraw& range) {
  const int room = 2 * slotsPerGroup - others;
  int n = range(2, room);
  // An even draw moves up, or down at the limit: with room 8, 4 becomes 5 and 8 becomes 7.
  if (n % 2 == 0) n = n < room ? n + 1 : n - 1;
  return n;
}

bool JudgeCompare(int first, int second, int button, bool more) {
  const int x = first > second ? (button == 0 ? 1 : 0) : button;
  return x == (more ? 1 : 0);
}

bool MoreQuestion(std::int32_t ms) {
  // Multiplied as unsigned because signed overflow is undefined.
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(ms) * 13u);
  return product % 7 < 4;
}

}  // namespace compare
