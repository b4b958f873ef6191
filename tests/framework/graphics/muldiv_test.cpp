/*
 * Checks MulDiv, which multiplies two 32-bit integers, divides by a third and rounds to the
 * nearest, against a table of worked results. Each table row reaches the single test body as its
 * parameter. The rows cover the signs, products wider than 32 bits, and the zero divisor and
 * oversized result that both answer -1.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/util/mm_muldiv.h"
#include "tests/case_name.h"

namespace {

struct MulDivCase {
  std::int32_t a, b, c, expected;
};

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsToTheNearestOverA64BitProduct) {
  const MulDivCase c = GetParam();
  EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
}

// 100 / 3 = 33.33 gives 33, and 5 / -2 = -2.5 gives -3. 2147483647 x 2 overflows 32 bits, yet
// halving it brings it back to the largest value that fits.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTable,
                         ::testing::Values(MulDivCase{10, 10, 3, 33}, MulDivCase{10, 10, 6, 17},  // 16.67
                                           MulDivCase{5, 1, 2, 3},                                // half up
                                           MulDivCase{-5, 1, 2, -3},                              // half away
                                           MulDivCase{5, -1, 2, -3}, MulDivCase{-5, -1, -2, -3},
                                           MulDivCase{65536, 65536, 65536, 65536},  // product above 32 bits
                                           MulDivCase{2147483647, 2, 2, 2147483647},
                                           MulDivCase{7, 3, 0, -1},                   // zero divisor
                                           MulDivCase{2147483647, 2147483647, 1, -1}  // result does not fit
                                           ),
                         [](const auto& info) {
                           const MulDivCase& c = info.param;
                           // Google Test wants unique names without signs or spaces, so the
                           // operands are spelled as words.
                           return testing_names::case_name(info.index, testing_names::number_word(c.a) + "x" +
                                                                           testing_names::number_word(c.b) +
                                                                           "over" +
                                                                           testing_names::number_word(c.c));
                         });

}  // namespace
