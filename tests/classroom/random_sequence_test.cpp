// Shuffled sequences: every value once per pass, no value twice across a pass boundary, the edge counts.
#include "classroom/shell/random/random_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Draws from shuffled sequences and single row picks and checks what comes out. The order is
// random, so the checks rest on sets and bounds, not on an expected order. The pass test seeds the
// generator from the count before it builds its sequence.
TEST(RandomSequence, EveryPassHandsOutEachValueOnceAndNeverRepeatsAcrossTheBoundary) {
  for (const int count : {2, 3, 5, 17, 256}) {
    SCOPED_TRACE(count);
    TitleSeedRandom(static_cast<std::uint32_t>(count * 7919));
    RandomSequence sequence(count);
    // Outside the range of values, so the first pass cannot clash; kept across passes so that each
    // later one is compared with the end of the one before.
    int previous = -1;
    for (int pass = 0; pass < 40; ++pass) {
      std::set<int> seen;
      for (int i = 0; i < count; ++i) {
        const int value = sequence.Next();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, count);
        EXPECT_TRUE(seen.insert(value).second) << "value " << value << " twice in pass " << pass;
        if (i == 0) {
          EXPECT_NE(value, previous) << "pass " << pass << " starts with the last value";
        }
        previous = value;
      }
    }
  }
}

TEST(RandomSequence, EdgeCountsAndRanges) {
  RandomSequence one(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(one.Next(), 0);

  RandomSequence none(0);
  EXPECT_EQ(none.Next(), -1);  // callers skip: there is nothing to pick
  EXPECT_EQ(none.Next(), -1);

  // High bound first here, low first in Reset below; both ends count, so 5 and 2 give four values.
  RandomSequence range(5, 2);
  std::multiset<int> values;
  for (int i = 0; i < 4; ++i) values.insert(range.Next());
  EXPECT_EQ(values, (std::multiset<int>{2, 3, 4, 5}));

  RandomSequence tooMany(1000);
  EXPECT_EQ(tooMany.Count(), RandomSequence::kMaxCount);

  RandomSequence reset(3);
  reset.Reset(7, 9);
  std::multiset<int> after;
  for (int i = 0; i < 3; ++i) after.insert(reset.Next());
  EXPECT_EQ(after, (std::multiset<int>{7, 8, 9}));
}

TEST(RandomSequence, PicksOfNoRowsAreNone) {
  EXPECT_EQ(PickRandomRow(0), -1);
  EXPECT_EQ(PickRandomRow(-3), -1);
  for (int i = 0; i < 20; ++i) {
    const int row = PickRandomRow(4);
    EXPECT_GE(row, 0);
    EXPECT_LT(row, 4);
  }
}

}  // namespace
