/*
 * Checks the region, a bounded list of rectangles that stands for a set of pixels. Add cuts and
 * merges so that the rectangles stay disjoint, while Append puts them on the list directly. Fixed
 * cases pin down exact lists, and random sequences are compared with a bitmap of everything added.
 * Once the list is full, rectangles are merged into larger boxes, so a region may then cover more
 * than was added but never less. The rectangle intersection and union helpers are tested here as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/graphics/region.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

std::vector<MMRect> Rects(const MMRegion& region) {
  std::vector<MMRect> out;
  for (MMRegionIterator it(region); it.IsValid(); it.Next()) out.push_back(it.Current());
  return out;
}

// Takes the region by value, so sorting leaves the caller's list order alone.
std::vector<MMRect> Sorted(MMRegion region) {
  region.Sort();
  return Rects(region);
}

TEST(Region, AddCutsAndMergesAsTheCasesSay) {
  struct Case {
    const char* name;
    std::vector<MMRect> adds;
    std::vector<MMRect> expected;  // sorted by top, then left
  };
  // Overlaps must count once: the corner case's bands have areas 50 + 75 + 50 = 175, which is 100
  // + 100 less the shared 25. In the two crossing cases the rectangle added last stays whole and
  // the earlier one is split.
  const Case cases[] = {
      {"trimmed then coalesced", {R(0, 0, 10, 10), R(5, 0, 15, 10)}, {R(0, 0, 15, 10)}},
      {"contained: nothing changes", {R(0, 0, 10, 10), R(2, 2, 8, 8)}, {R(0, 0, 10, 10)}},
      {"containing: the small one goes", {R(2, 2, 8, 8), R(0, 0, 10, 10)}, {R(0, 0, 10, 10)}},
      {"corner overlap makes three bands",
       {R(0, 0, 10, 10), R(5, 5, 15, 15)},
       {R(0, 0, 10, 5), R(0, 5, 15, 10), R(5, 10, 15, 15)}},
      {"crossing top to bottom: the crossed one is split",
       {R(0, 4, 20, 8), R(8, 0, 12, 12)},
       {R(8, 0, 12, 12), R(0, 4, 8, 8), R(12, 4, 20, 8)}},
      {"crossing left to right",
       {R(8, 0, 12, 12), R(0, 4, 20, 8)},
       {R(8, 0, 12, 4), R(0, 4, 20, 8), R(8, 8, 12, 12)}},
      {"empty rectangle changes nothing", {R(0, 0, 10, 10), R(3, 3, 3, 20)}, {R(0, 0, 10, 10)}},
      {"stacked rectangles coalesce", {R(0, 0, 10, 5), R(0, 5, 10, 10)}, {R(0, 0, 10, 10)}},
  };
  for (const Case& c : cases) {
    MMRegion region;
    for (const MMRect& r : c.adds) region.Add(r);
    EXPECT_EQ(Sorted(region), c.expected) << c.name;
  }
}

TEST(Region, CornerCaseKeepsTheListOrderTheAlgorithmGives) {
  MMRegion region;
  region.Add(R(0, 0, 10, 10));
  region.Add(R(5, 5, 15, 15));
  EXPECT_EQ(Rects(region), (std::vector<MMRect>{R(0, 0, 10, 5), R(0, 5, 15, 10), R(5, 10, 15, 15)}));
}

TEST(Region, TwentyFirstRectangleMergesIntoABox) {
  MMRegion region;
  // Each is 5 wide with a gap of 5 to the next, at tops 0 and 3 in turn, so none touch and none
  // can coalesce before the list is full.
  for (int i = 0; i < 20; ++i) region.Add(R(i * 10, (i % 2) * 3, i * 10 + 5, (i % 2) * 3 + 2));
  ASSERT_EQ(region.GetCount(), 20);
  const MMRect extra = R(300, 50, 304, 60);
  region.Add(extra);
  // Which rectangles get merged is left open; only the limit and the coverage of everything added
  // are required.
  EXPECT_LE(region.GetCount(), 20);
  EXPECT_TRUE(region.ContainsRect(extra));
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(region.ContainsRect(R(i * 10, (i % 2) * 3, i * 10 + 5, (i % 2) * 3 + 2)));
}

TEST(Region, QueriesAndSort) {
  MMRegion halves;
  // Add would coalesce these halves. As two entries, neither contains the 10 x 10 query alone, so
  // the answer must come from both together.
  halves.Append(R(0, 0, 10, 5));
  halves.Append(R(0, 5, 10, 10));
  EXPECT_EQ(halves.ContainsRect(R(0, 0, 10, 10)), 1);
  EXPECT_EQ(halves.ContainsRect(R(0, 0, 11, 10)), 0);
  EXPECT_EQ(halves.ContainsPoint({9, 9}), 1);
  // Right and bottom edges are exclusive: x = 10 is outside, and a rectangle that starts there
  // only touches.
  EXPECT_EQ(halves.ContainsPoint({10, 9}), 0);
  EXPECT_EQ(halves.IntersectsRect(R(10, 0, 20, 10)), 0);
  EXPECT_EQ(halves.IntersectsRect(R(9, 9, 20, 10)), 1);
  EXPECT_EQ(halves.GetBounds(), R(0, 0, 10, 10));
  EXPECT_EQ(halves.GetArea(), 100);
  EXPECT_EQ(MMRegion().GetBounds(), R(0, 0, 0, 0));

  MMRegion sorted;
  sorted.Append(R(9, 5, 12, 6));
  sorted.Append(R(3, 0, 4, 1));
  sorted.Append(R(1, 5, 2, 6));
  sorted.Sort();
  EXPECT_EQ(Rects(sorted), (std::vector<MMRect>{R(3, 0, 4, 1), R(1, 5, 2, 6), R(9, 5, 12, 6)}));

  MMRegion cut(R(0, 0, 10, 10));
  // The larger left and top and the smaller right and bottom remain: 5, 0, 10, 3.
  cut.IntersectRect(R(5, -5, 20, 3));
  EXPECT_EQ(Rects(cut), (std::vector<MMRect>{R(5, 0, 10, 3)}));
  MMRegion both(R(0, 0, 10, 10));
  MMRegion other;
  other.Add(R(8, 8, 12, 12));
  other.Add(R(-5, 0, 1, 1));
  both.IntersectRegion(other);
  EXPECT_EQ(Sorted(both), (std::vector<MMRect>{R(0, 0, 1, 1), R(8, 8, 10, 10)}));
  both.Offset({2, -1});
  EXPECT_EQ(Sorted(both), (std::vector<MMRect>{R(2, -1, 3, 0), R(10, 7, 12, 9)}));
}

// The region's rectangles checked against a bitmap of everything added.
class Coverage {
 public:
  static constexpr int kSize = 64;
  void Add(const MMRect& r) {
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kSize); ++y) {
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kSize); ++x) added_[y][x] = true;
    }
  }
  // Every rectangle has area, none overlaps another, and every added pixel is covered. Returns the number of
  // covered pixels that were never added.
  int Check(const MMRegion& region) const {
    int covered[kSize][kSize] = {};
    // Check returns a value, so it can only use EXPECT; fatal assertions need a void function.
    // Callers look at HasFailure to stop.
    EXPECT_LE(region.GetCount(), MMRegion::kMaxRects);
    for (MMRegionIterator it(region); it.IsValid(); it.Next()) {
      const MMRect& r = it.Current();
      EXPECT_TRUE(r.left < r.right && r.top < r.bottom);
      for (int y = r.top; y < r.bottom; ++y) {
        // Nothing is clipped here, unlike in Add, so the region must lie within the 64 x 64 grid.
        // RandomRect keeps to that.
        for (int x = r.left; x < r.right; ++x) ++covered[y][x];
      }
    }
    int extra = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        EXPECT_LE(covered[y][x], 1) << "overlap at " << x << "," << y;
        if (added_[y][x]) {
          EXPECT_EQ(covered[y][x], 1) << "lost " << x << "," << y;
        }
        if (!added_[y][x] && covered[y][x]) ++extra;
      }
    }
    return extra;
  }

 private:
  bool added_[kSize][kSize] = {};
};

MMRect RandomRect(std::mt19937& random, int maxSize) {
  // Left and top are at most 59 and each side is at least 1, so clipping at 64 never leaves an
  // empty rectangle.
  const int l = static_cast<int>(random() % 60);
  const int t = static_cast<int>(random() % 60);
  return R(l, t, std::min(64, l + 1 + static_cast<int>(random() % maxSize)),
           std::min(64, t + 1 + static_cast<int>(random() % maxSize)));
}

TEST(Region, FewAddsCoverExactlyWhatWasAdded) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 500; ++trial) {
    MMRegion region;
    Coverage coverage;
    const int adds = 1 + trial % 4;
    for (int i = 0; i < adds; ++i) {
      const MMRect r = RandomRect(random, 30);
      region.Add(r);
      coverage.Add(r);
    }
    // With at most four adds the cover must be exact, so even one extra pixel fails.
    ASSERT_EQ(coverage.Check(region), 0) << "trial " << trial;
    if (HasFailure()) return;
  }
}

TEST(Region, AnySequenceOfAddsStaysDisjointAndCoversEverything) {
  std::mt19937 random(9);
  for (int trial = 0; trial < 150; ++trial) {
    MMRegion region;
    Coverage coverage;
    for (int i = 0; i < 60; ++i) {
      // Odd trials use sides up to 6, giving many separate pieces; even trials use sides up to 25,
      // giving many overlaps.
      const MMRect r = RandomRect(random, trial % 2 ? 6 : 25);
      region.Add(r);
      coverage.Add(r);
      // The count of extra pixels is ignored because merging at the limit may add some. Checking
      // after every add names the first one that breaks a rule.
      coverage.Check(region);
      if (HasFailure()) {
        ADD_FAILURE() << "trial " << trial << " add " << i;
        return;
      }
    }
    MMRegion copy;
    copy.AddRegion(region);
    // Areas are compared, not lists, since adding the pieces again may cut or join them
    // differently.
    EXPECT_EQ(copy.GetArea(), region.GetArea());
  }
}

}  // namespace

namespace {

TEST(RectHelpers, IntersectionAndUnion) {
  MMRect out;
  MMRectIntersection(out, R(0, 0, 10, 10), R(10, 0, 20, 10));
  EXPECT_EQ(out, R(10, 0, 10, 10));  // touching: no area, kept as computed
  MMRectIntersection(out, R(0, 0, 10, 10), R(11, 0, 20, 10));
  EXPECT_EQ(out, R(0, 0, 0, 0));
  MMRectUnion(out, R(3, 3, 3, 9), R(5, 5, 6, 6));
  EXPECT_EQ(out, R(5, 5, 6, 6));
  MMRectUnion(out, R(0, 0, 2, 2), R(5, 5, 5, 9));
  EXPECT_EQ(out, R(0, 0, 2, 2));
  // The union is the bounding box, so it also takes in the gap between the two.
  MMRectUnion(out, R(0, 4, 2, 6), R(5, 1, 6, 2));
  EXPECT_EQ(out, R(0, 1, 6, 6));
}

}  // namespace

namespace {

TEST(Region, RawListOperationsStayInsideTheList) {
  MMRegion region;
  for (int i = 0; i < 25; ++i) region.Append(R(i * 4, 0, i * 4 + 2, 2));
  EXPECT_EQ(region.GetCount(), MMRegion::kMaxRects);
  // Appends beyond the limit must not be lost: all 25 stay covered though the list holds fewer
  // entries.
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(region.ContainsRect(R(i * 4, 0, i * 4 + 2, 2))) << i;
  // Indexes outside the list, past the end or negative, must remove nothing.
  region.RemoveAt(20);
  region.RemoveAt(-1);
  EXPECT_EQ(region.GetCount(), MMRegion::kMaxRects);
  region.RemoveAt(0);
  EXPECT_EQ(region.GetCount(), MMRegion::kMaxRects - 1);
}

}  // namespace
