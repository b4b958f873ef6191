/*
 * Exercises the comparing game's rules as plain functions, with no scene, clock or title running.
 * The rules that draw at random take their source as an argument, so each case is repeated over
 * many seeds and checked for properties that must hold whatever is drawn. The rules without chance
 * are checked against tables of worked rows.
 */
#include "classroom/numbers/compare/compare_rules.h"

#include <gtest/gtest.h>

#include <numeric>

#include "draw_sources.h"

namespace {

using namespace compare;

TEST(SplitParts, EveryPartHoldsAnItemAndThePartsAddUp) {
  struct Case {
    int total, parts;
  };
  // 3 in 3 parts is the tightest split, where every part must be exactly 1; 7 in 1 part must come
  // back whole.
  for (const Case c : {Case{5, 2}, Case{6, 3}, Case{8, 3}, Case{3, 3}, Case{12, 4}, Case{7, 1}}) {
    for (unsigned seed = 0; seed < 300; ++seed) {
      draw_sources::Uniform range(seed);
      const std::vector<int> split = SplitParts(c.total, c.parts, std::ref(range));
      ASSERT_EQ(split.size(), static_cast<std::size_t>(c.parts));
      EXPECT_EQ(std::accumulate(split.begin(), split.end(), 0), c.total);
      for (int part : split) EXPECT_GE(part, 1) << c.total << "/" << c.parts << " seed " << seed;
    }
  }
  // Fewer items than parts: each part still gets one.
  draw_sources::Uniform range(1);
  // The minimum of one wins over the total here: the parts add up to 3, not 2.
  EXPECT_EQ(SplitParts(2, 3, std::ref(range)), (std::vector<int>{1, 1, 1}));
}

TEST(OddTarget, TheTargetCountIsOddAndFitsTheFreePlaces) {
  for (int slots = 3; slots <= 8; ++slots) {
    // The bound leaves at least four of the 2 * slots places free: with 3 slots, others is 1 or 2,
    // leaving 5 or 4.
    for (int others = 1; others <= 2 * slots - 4; ++others) {
      for (unsigned seed = 0; seed < 50; ++seed) {
        draw_sources::Uniform range(seed);
        const int n = OddTarget(slots, others, std::ref(range));
        // An odd total cannot be halved, so two groups sharing it never tie.
        EXPECT_EQ(n % 2, 1) << slots << "/" << others;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 2 * slots - others);
      }
    }
  }
}

TEST(JudgeCompare, TheLargerGroupAnswersMoreAndTheSmallerFewer) {
  struct Row {
    int first, second, button;
    bool more, right;
  };
  // Each pair of sizes is tried with both buttons and both questions; equal sizes have no row.
  const Row rows[] = {
      {4, 2, 0, true, true},  {4, 2, 1, true, false}, {4, 2, 0, false, false}, {4, 2, 1, false, true},
      {1, 3, 0, true, false}, {1, 3, 1, true, true},  {1, 3, 0, false, true},  {1, 3, 1, false, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(JudgeCompare(r.first, r.second, r.button, r.more), r.right)
        << r.first << " vs " << r.second << " button " << r.button << " more " << r.more;
}

TEST(MoreQuestion, TheRemainderOfThirteenTimesTheClockDecides) {
  struct Row {
    std::int32_t ms;
    bool more;
  };
  // 13 x ms modulo 7: 0, 6, 5, 4, 3, 2, 1, 0 for ms = 0..7; below 4 asks for more.
  const Row rows[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true}, {7, true},
                      // 13 x ms wraps to -2147483581, whose remainder -5 asks for more (unsigned it would be 6).
                      {165191055, true},
                      // -2147483646 leaves 0.
                      {165191050, true},
                      // A negative clock: -13 leaves -6.
                      {-1, true}};
  for (const Row& r : rows) EXPECT_EQ(MoreQuestion(r.ms), r.more) << r.ms;
  int more = 0;
  for (std::int32_t ms = 0; ms < 7000; ++ms) more += MoreQuestion(ms);
  // 7000 values are 1000 full cycles of seven, and 13 x 6999 is still far from wrapping.
  EXPECT_EQ(more, 4000);  // four remainders of seven
}

TEST(Hints, OddRequestsRepeatTheQuestion) {
  EXPECT_TRUE(HintRepeatsQuestion(1));
  EXPECT_FALSE(HintRepeatsQuestion(2));
  EXPECT_TRUE(HintRepeatsQuestion(3));
  EXPECT_FALSE(HintRepeatsQuestion(4));
}

}  // namespace
