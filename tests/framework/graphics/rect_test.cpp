#include <gtest/gtest.h>

#include "framework/util/mm_point_length.h"
#include "framework/util/mm_rect.h"
#include "tests/case_name.h"

namespace {

struct RectCase {
  MMRect a, b, intersection, union_;
};

class RectPairs : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectPairs, IntersectAndUnion) {
  const RectCase c = GetParam();
  MMRect out;
  MMRectIntersection(out, c.a, c.b);
  EXPECT_EQ(out, c.intersection);
  MMRectUnion(out, c.a, c.b);
  EXPECT_EQ(out, c.union_);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectPairs,
                         ::testing::Values(
                             // Touching edges: a zero-width overlap stays as computed.
                             RectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}},
                             // Apart: the inverted overlap becomes all zero.
                             RectCase{{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},
                             // An empty side of a union takes the other whole, whichever side it is.
                             RectCase{{3, 3, 3, 9}, {5, 5, 6, 6}, {0, 0, 0, 0}, {5, 5, 6, 6}},
                             RectCase{{5, 5, 6, 6}, {0, 0, 0, 0}, {0, 0, 0, 0}, {5, 5, 6, 6}},
                             RectCase{{-5, -5, 5, 5}, {0, 0, 20, 3}, {0, 0, 5, 3}, {-5, -5, 20, 5}}),
                         [](const auto& info) { return testing_names::case_name(info.index, "pair"); });

TEST(PointLength, IntegerLengths) {
  EXPECT_EQ(MMPointLength({3, 4}), 5);
  EXPECT_EQ(MMPointLength({0, 0}), 0);
  EXPECT_EQ(MMPointLength({-6, 8}), 10);
  EXPECT_EQ(MMPointLength({1, 1}), 1);
  EXPECT_EQ(MMPointLength({-32768, -32768}), 46340);  // no overflow of the squares
}

}  // namespace
