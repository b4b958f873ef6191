/*
 * Checks how changed screen areas are gathered into a list of rectangles and widened before they
 * are flushed. add_dirty either grows a node already in the list or appends a new one, so the
 * expected lists depend on the order of the calls.
 */
#include "preschool/runtime/display/dirty_rects.h"

#include <gtest/gtest.h>

namespace pebbrin::testing {
namespace {

TEST(DirtyRects, NearbyRectanglesMergeAndOthersAreAppended) {
  struct Case {
    const char* what;
    Rect32 first;
    Rect32 second;
    rect_list expected;
  };
  const Case cases[] = {
      {"left edges 60 px apart, overlapping rows",
       {100, 100, 149, 149},
       {160, 120, 239, 139},
       {{100, 100, 239, 149}}},
      {"just inside the 50 px box", {100, 100, 149, 149}, {199, 100, 219, 149}, {{100, 100, 219, 149}}},
      {"51 px beyond the box",
       {100, 100, 149, 149},
       {251, 100, 260, 149},
       {{100, 100, 149, 149}, {251, 100, 260, 149}}},
      {"far below", {100, 100, 149, 149}, {100, 300, 149, 349}, {{100, 100, 149, 149}, {100, 300, 149, 349}}},
      // A small rectangle inside a large node whose edges are all more than 50 px away is not merged.
      {"small inside large",
       {0, 0, 639, 479},
       {300, 200, 310, 210},
       {{0, 0, 639, 479}, {300, 200, 310, 210}}},
  };
  for (const Case& c : cases) {
    // The list starts empty for each case, so the first rectangle becomes its only node and the
    // second call alone decides between merging and appending.
    SCOPED_TRACE(c.what);
    rect_list list;
    add_dirty(list, c.first);
    add_dirty(list, c.second);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(DirtyRects, TheFirstMatchingNodeInListOrderGrows) {
  rect_list list = {{0, 0, 10, 10}, {400, 0, 410, 10}, {30, 0, 40, 10}};
  add_dirty(list, {45, 0, 50, 10});
  // The new left edge, 45, is 35 px from node 0's right edge and 5 px from node 2's. Node 0 wins
  // by position, not distance, and node 2 stays separate although the grown node now covers it.
  EXPECT_EQ(list[0], (Rect32{0, 0, 50, 10}));
  EXPECT_EQ(list[2], (Rect32{30, 0, 40, 10}));
}

TEST(DirtyRects, AFlushStartsOnAnEvenRowOneAboveAndEndsOneBelow) {
  struct Case {
    std::int32_t top;
    std::int32_t flushed_top;
  };
  // Top 4 gives 3, rounded down to the even row 2; top 0 stays at 0 instead of going negative.
  for (const Case c : {Case{3, 2}, Case{4, 2}, Case{1, 0}, Case{0, 0}, Case{2, 0}}) {
    const Rect32 r = flush_rect({10, c.top, 20, 30});
    EXPECT_EQ(r.top, c.flushed_top) << c.top;
    EXPECT_EQ(r.bottom, 31);
  }
}

TEST(DirtyRects, NewRectanglesAreNormalisedAndCornersTested) {
  EXPECT_EQ(new_rect(30, 40, 10, 5), (Rect32{10, 5, 30, 40}));
  EXPECT_TRUE(corner_inside({5, 5, 100, 100}, {0, 0, 10, 10}));       // top-left inside
  EXPECT_TRUE(corner_inside({-50, -50, 3, 3}, {0, 0, 10, 10}));       // bottom-right inside
  EXPECT_FALSE(corner_inside({-50, -50, 100, 100}, {0, 0, 10, 10}));  // encloses it, no corner inside
}

}  // namespace
}  // namespace pebbrin::testing
