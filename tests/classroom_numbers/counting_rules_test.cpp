/*
 * Checks the counting rules on their own: the next count to ask, the five-number window that holds
 * it, and the numbers shown. Seeded sources are passed by std::ref, so one shuffled pass carries
 * on from call to call instead of being copied. Lambdas returning a constant show what comes out
 * when drawing again cannot help.
 */
#include "classroom/numbers/counting/counting_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "draw_sources.h"

namespace {

using namespace counting;

TEST(NextCount, TheCountStaysInTheLevelsRangeAndNeverRepeatsItself) {
  for (int level = 0; level < 3; ++level) {
    const CountRange range = RangeOfLevel(level);
    std::set<int> seen;
    for (unsigned seed = 0; seed < 200; ++seed) {
      // The source starts at 1 at every level, so at level 2, whose range starts at 5, draws of 1
      // to 4 also reach NextCount.
      draw_sources::Passes values(1, range.highest, seed);
      int previous = 0;
      for (int problem = 0; problem < 20; ++problem) {
        const int n = NextCount(level, previous, std::ref(values));
        EXPECT_GE(n, range.lowest) << level;
        EXPECT_LE(n, range.highest) << level;
        EXPECT_NE(n, previous) << level;
        seen.insert(n);
        previous = n;
      }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(range.highest - range.lowest + 1)) << level;
  }
  EXPECT_EQ(RangeOfLevel(0).highest, 5);
  EXPECT_EQ(RangeOfLevel(1).highest, 8);
  EXPECT_EQ(RangeOfLevel(2).lowest, 5);
  EXPECT_EQ(RangeOfLevel(2).highest, 15);
}

TEST(NextCount, ASourceStuckOnThePreviousCountStillGivesAnother) {
  // The expected value is the level's lowest count other than the previous one: 5 is taken, so 6;
  // below, 1.
  EXPECT_EQ(NextCount(2, 5, [] { return 5; }), 6);
  EXPECT_EQ(NextCount(0, 3, [] { return 3; }), 1);
}

TEST(ButtonWindow, TheFiveNumbersOfferedHoldTheCount) {
  for (int n = 5; n <= 15; ++n) {
    std::set<int> starts;
    for (unsigned seed = 0; seed < 100; ++seed) {
      draw_sources::Passes values(1, 11, seed);
      const int b = ButtonWindow(n, std::ref(values));
      EXPECT_LE(b, n);
      EXPECT_LT(n, b + 5);
      EXPECT_GE(b, 1);
      EXPECT_LE(b, 11);
      starts.insert(b);
    }
    // Every window that can hold n is offered some time.
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(std::min(n, 11) - std::max(n - 4, 1) + 1)) << n;
  }
  // A window from 3 ends at 7; only 11..15 holds 15.
  EXPECT_EQ(ButtonWindow(15, [] { return 3; }), 11);
}

TEST(ShownNumbers, AllOfTheRangeAtFirstThenAWindowOfFive) {
  EXPECT_EQ(ShownNumbers(0, 0), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ShownNumbers(1, 0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ShownNumbers(2, 7), (std::vector<int>{7, 8, 9, 10, 11}));
}

}  // namespace
