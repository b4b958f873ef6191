/*
 * Checks the frame choice rules without a scene: which picture groups make up a puzzle, where a
 * centred box has its corner, and when the puzzle is done. ChooseGroups draws groups from one
 * source and takes a second for ranges; seeded sources cover many puzzles, constant ones the edge
 * cases.
 */
#include "classroom/numbers/frames/frame_choice_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "draw_sources.h"

namespace {

using namespace frames;

TEST(ChooseGroups, WholeGroupsNoneTwiceEachPictureBelongingToItsPlaceInTheGroup) {
  // madeGroups is the smaller of pictures / perGroup and groups: 5 pictures by 2 make 2 groups, 8
  // by 2 would make 4 but only 3 exist, and 1 by 2 makes none.
  struct Case {
    int pictures, perGroup, groups, madeGroups;
  };
  // N not a multiple of c makes whole groups only; more groups asked than there are makes each once.
  for (const Case c : {Case{2, 2, 1, 1}, Case{4, 2, 3, 2}, Case{6, 3, 4, 2}, Case{5, 2, 3, 2},
                       Case{8, 2, 3, 3}, Case{1, 2, 3, 0}}) {
    for (unsigned seed = 0; seed < 100; ++seed) {
      draw_sources::Passes groups(0, c.groups - 1, seed);
      draw_sources::Uniform range(seed);
      const auto chosen =
          ChooseGroups(c.pictures, c.perGroup, c.groups, false, std::ref(groups), std::ref(range));
      ASSERT_EQ(chosen.size(), static_cast<std::size_t>(c.madeGroups * c.perGroup))
          << c.pictures << "/" << c.perGroup;
      std::set<int> used;
      for (std::size_t i = 0; i < chosen.size(); ++i) {
        EXPECT_EQ(chosen[i].rightFrame, static_cast<int>(i) % c.perGroup);
        // The index is that of the first picture in the same group: with three per group, picture
        // 5 is compared with picture 3.
        EXPECT_EQ(chosen[i].group, chosen[i - i % static_cast<std::size_t>(c.perGroup)].group);
        EXPECT_EQ(chosen[i].colourSet, kNoColour);
        used.insert(chosen[i].group);
      }
      EXPECT_EQ(used.size(), static_cast<std::size_t>(c.madeGroups));
    }
  }
}

TEST(ChooseGroups, AtTheThirdLevelEachGroupSharesOneColourSet) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    draw_sources::Passes groups(0, 3, seed);
    draw_sources::Uniform range(seed);
    const auto chosen = ChooseGroups(9, 3, 4, true, std::ref(groups), std::ref(range));
    ASSERT_EQ(chosen.size(), 9u);
    std::map<int, int> colourOfGroup;
    for (const ChosenPicture& p : chosen) {
      EXPECT_GE(p.colourSet, 0);
      EXPECT_LE(p.colourSet, 5);
      // emplace keeps an existing entry, so later pictures of a group are compared with the colour
      // set of its first.
      const auto [it, fresh] = colourOfGroup.emplace(p.group, p.colourSet);
      EXPECT_EQ(it->second, p.colourSet);
    }
  }
}

TEST(ChooseGroups, NoGroupSizeOrARepeatingSourceNeverBreaksThePuzzle) {
  draw_sources::Uniform range(1);
  // An empty first group (c = 0) makes nothing instead of dividing by zero.
  EXPECT_TRUE(ChooseGroups(
                  4, 0, 3, false, [] { return 0; }, std::ref(range))
                  .empty());
  // With no groups to draw from, -1 is also what Passes answers for an empty range.
  EXPECT_TRUE(ChooseGroups(
                  4, 2, 0, false, [] { return -1; }, std::ref(range))
                  .empty());
  // A source that keeps answering the same group still gives distinct groups.
  const auto chosen = ChooseGroups(
      6, 2, 3, false, [] { return 1; }, std::ref(range));
  ASSERT_EQ(chosen.size(), 6u);
  // With two pictures per group, indexes 0, 2 and 4 are the first pictures of the three groups.
  EXPECT_EQ((std::set<int>{chosen[0].group, chosen[2].group, chosen[4].group}).size(), 3u);
}

TEST(CentreOn, TheBoxCentreLandsOnThePointWithHalvesRoundedTowardZero) {
  struct Row {
    int x, y, w, h, left, top;
  };
  // Half the size is rounded before it is subtracted: width 61 gives 100 - 30 = 70, and height 55
  // gives 10 - 27 = -17.
  for (const Row r : {Row{100, 100, 60, 50, 70, 75}, Row{100, 100, 61, 51, 70, 75},
                      Row{10, 10, 70, 55, -25, -17}, Row{0, 0, 1, 1, 0, 0}}) {
    const Corner c = CentreOn(r.x, r.y, r.w, r.h);
    EXPECT_EQ(c.x, r.left) << r.w;
    EXPECT_EQ(c.y, r.top) << r.h;
  }
}

// Each pair is a picture's own frame and the frame it is in. A puzzle without pictures does not
// count as done.
TEST(AllPlaced, DoneOnlyWhenEveryPictureIsInItsOwnFrame) {
  EXPECT_TRUE(AllPlaced({{0, 0}, {1, 1}}));
  EXPECT_FALSE(AllPlaced({{0, 0}, {1, kNoFrame}}));
  EXPECT_FALSE(AllPlaced({{0, 1}, {1, 1}}));
  EXPECT_FALSE(AllPlaced({}));
}

}  // namespace
