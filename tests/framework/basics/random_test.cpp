#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "framework/util/mm_random.h"
#include "tests/case_name.h"

namespace {

struct KnownSequence {
  std::int32_t seed;
  std::array<std::int32_t, 6> values;
};

// Computed once with an independent script: exact modular multiplication (no Schrage), the same warm-up,
// table fill and shuffle.
const KnownSequence kKnown[] = {
    {1, {893351816, 197493099, 1624379149, 1137522503, 1998097157, 823564440}},
    {42, {1013554273, 1157513875, 1582736250, 404315618, 2133545567, 1139130650}},
    {123456789, {1958455755, 132558215, 852526260, 755116797, 1767137056, 1620648971}},
    {-7, {263789375, 920132265, 1382451693, 1004798284, 1478545590, 115722103}},
};

class RandomKnownSequence : public ::testing::TestWithParam<KnownSequence> {};

TEST_P(RandomKnownSequence, GivesTheSequenceOfItsSeed) {
  MMRandomSeed(GetParam().seed);
  for (std::int32_t expected : GetParam().values) EXPECT_EQ(MMRandomNext(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKnownSequence, ::testing::ValuesIn(kKnown), [](const auto& info) {
  return testing_names::case_name(info.index, "seed" + testing_names::number_word(info.param.seed));
});

std::array<std::int32_t, 8> FirstValues(std::int32_t seed) {
  MMRandomSeed(seed);
  std::array<std::int32_t, 8> values{};
  for (auto& v : values) v = MMRandomNext();
  return values;
}

TEST(Random, SeedsZeroOneAndMinusOneAgree) {
  EXPECT_EQ(FirstValues(0), FirstValues(1));
  EXPECT_EQ(FirstValues(-1), FirstValues(1));
}

// A seed equal to the modulus used to stick the generator at 0; the smallest integer used to overflow abs.
TEST(Random, SeedsAtTheModulusAndTheSmallestIntegerStillRun) {
  const auto atModulus = FirstValues(2147483647);
  for (std::int32_t v : atModulus) EXPECT_GT(v, 0);
  EXPECT_EQ(atModulus, FirstValues(1));
  const auto smallest = FirstValues(INT32_MIN);  // 2^31 mod (2^31 - 1) = 1
  EXPECT_EQ(smallest, FirstValues(1));
}

TEST(Random, ReseedingRepeatsTheSequence) {
  EXPECT_EQ(FirstValues(977), FirstValues(977));
}

TEST(Random, RangesStayInside) {
  MMRandomSeed(5);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(MMRandomRange(5, 5), 5);
    const std::int32_t v = MMRandomRange(0, 2);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
}

// The whole 32-bit range is a span of 2^32, which does not fit 32 bits: it must neither collapse nor wrap. A
// draw is the start plus the generator's next value, the same offset a draw from 0 to INT32_MAX gives from
// that seed.
TEST(Random, TheWholeRangeNeitherCollapsesNorWraps) {
  std::vector<std::int64_t> offsets;
  MMRandomSeed(11);
  for (int i = 0; i < 64; ++i)
    offsets.push_back(static_cast<std::int64_t>(MMRandomRange(INT32_MIN, INT32_MAX)) - INT32_MIN);
  MMRandomSeed(11);
  std::set<std::int64_t> seen;
  for (const std::int64_t offset : offsets) {
    EXPECT_EQ(offset, MMRandomRange(0, INT32_MAX));
    seen.insert(offset);
  }
  EXPECT_GT(seen.size(), 60u) << "the draws are spread, not stuck at one end";
}

// b = a - 1 used to divide by zero, b < a - 1 left the range.
TEST(Random, AnEmptyRangeGivesItsStart) {
  MMRandomSeed(3);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(MMRandomRange(10, 9), 10);
    EXPECT_EQ(MMRandomRange(10, -50), 10);
  }
}

TEST(Random, ValuesStayBelowTheModulus) {
  MMRandomSeed(99);
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t v = MMRandomNext();
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 2147483646);
  }
}

}  // namespace
