#include "classroom/numbers/patterns/pattern_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace patterns;

struct Standard {
  explicit Standard(unsigned seed) : engine(seed) {}
  int operator()() { return static_cast<int>(engine() & 0x7FFF); }
  std::mt19937 engine;
};

// Every item of `shapes` shapes in the six colours, labelled 'A' + shape.
std::vector<Item> Candidates(int shapes) {
  std::vector<Item> c;
  for (int s = 0; s < shapes; ++s)
    for (int colour = 0; colour < 6; ++colour)
      c.push_back({s, colour, static_cast<char>('A' + s), static_cast<std::uint16_t>(100 + s),
                   static_cast<std::uint16_t>(200 + s)});
  return c;
}

bool EqualsAny(const Item& item, const std::vector<Item>& items) {
  for (const Item& other : items)
    if (Equal(item, other)) return true;
  return false;
}

TEST(PatternItems, ItemsAreEqualOnShapeLabelAndColourOnly) {
  const Item a{1, 2, 'x', 10, 20};
  EXPECT_TRUE(Equal(a, Item{1, 2, 'x', 11, 21}));
  EXPECT_FALSE(Equal(a, Item{0, 2, 'x', 10, 20}));
  EXPECT_FALSE(Equal(a, Item{1, 3, 'x', 10, 20}));
  EXPECT_FALSE(Equal(a, Item{1, 2, 'y', 10, 20}));
}

TEST(MakeUnit, VaryingAttributesComeFromCandidatesAndAllDifferentUnitsHaveNoTwins) {
  const std::vector<Item> candidates = Candidates(3);
  Flags flags;
  flags.shapes = flags.colours = true;
  flags.allDifferent = true;
  for (unsigned seed = 0; seed < 200; ++seed) {
    Standard draw(seed);
    const std::vector<Item> unit = MakeUnit(3, flags, candidates, std::ref(draw));
    ASSERT_EQ(unit.size(), 3u);
    for (std::size_t i = 0; i < unit.size(); ++i) {
      // The shape brings its own pictures.
      EXPECT_EQ(unit[i].picture, 100 + unit[i].shape);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Equal(unit[i], unit[j])) << seed;
    }
  }
  // Colours only: every unit item keeps the template's shape.
  Flags colours;
  colours.colours = true;
  Standard draw(7);
  const std::vector<Item> unit = MakeUnit(4, colours, candidates, std::ref(draw));
  for (const Item& item : unit) EXPECT_EQ(item.shape, unit[0].shape);
  // Too few candidates for a unit of different items: the unit is still made (and the draw ends).
  Standard again(3);
  EXPECT_EQ(MakeUnit(8, flags, Candidates(1), std::ref(again)).size(), 8u);
  EXPECT_TRUE(MakeUnit(2, flags, {}, std::ref(again)).empty());
}

TEST(Expected, SlotKExpectsUnitItemKModL) {
  const std::vector<Item> unit = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 2, 0, 0, 0}};
  for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(Expected(unit, slot)->shape, slot % 3);
  const std::vector<Item> one = {{4, 4, 0, 0, 0}};
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Expected(one, slot)->shape, 4) << "L = 1: every slot alike";
  // After a clear the unit is empty: nothing is expected (no division by zero).
  EXPECT_EQ(Expected({}, 3), nullptr);
}

TEST(MakeTray, MissingItemsInOrderThenWrongItemsThatMatchNoUnitItem) {
  const std::vector<Item> candidates = Candidates(3);
  Flags flags;
  flags.shapes = flags.colours = true;
  for (unsigned seed = 0; seed < 200; ++seed) {
    Standard draw(seed);
    const std::vector<Item> unit = MakeUnit(2, flags, candidates, std::ref(draw));
    const std::vector<TrayItem> tray = MakeTray(unit, 2, 5, 5, flags, candidates, std::ref(draw));
    ASSERT_EQ(tray.size(), 5u);
    int right = 0;
    for (const TrayItem& t : tray) {
      EXPECT_EQ(t.right, EqualsAny(t.item, unit));
      right += t.right ? 1 : 0;
    }
    EXPECT_EQ(right, 3);
  }
}

TEST(MakeTray, ExtraRightItemsStayBelowTheTraySize) {
  const std::vector<Item> candidates = Candidates(3);
  Flags flags;
  flags.shapes = flags.colours = true;
  flags.extraRight = true;
  for (unsigned seed = 0; seed < 200; ++seed) {
    Standard draw(seed);
    const std::vector<Item> unit = MakeUnit(2, flags, candidates, std::ref(draw));
    const std::vector<TrayItem> tray = MakeTray(unit, 3, 6, 8, flags, candidates, std::ref(draw));
    int right = 0;
    for (const TrayItem& t : tray) right += t.right ? 1 : 0;
    EXPECT_GE(right, 3);
    EXPECT_LE(right, 5);  // M + (rand mod (T - M)) / 2 with M = 3, T = 8
    EXPECT_EQ(tray.size(), 8u);
  }
  // T = M with extra right items asked: no division by zero, no extra.
  Standard draw(1);
  const std::vector<Item> unit = MakeUnit(1, flags, candidates, std::ref(draw));
  EXPECT_EQ(MakeTray(unit, 1, 3, 2, flags, candidates, std::ref(draw)).size(), 2u);
}

TEST(MakeTray, NearWrongItemsChangeColourOnlyColourAndShapeOrEverything) {
  const std::vector<Item> candidates = Candidates(3);
  Flags flags;
  flags.shapes = flags.colours = flags.labels = true;
  flags.nearWrong = true;
  int colourOnly = 0, colourAndShape = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    Standard draw(seed);
    const std::vector<Item> unit = {candidates[0]};
    for (const TrayItem& t : MakeTray(unit, 1, 1, 4, flags, candidates, std::ref(draw))) {
      ASSERT_FALSE(t.right);
      EXPECT_FALSE(Equal(t.item, unit[0]));
      if (t.item.shape == unit[0].shape && t.item.label == unit[0].label) ++colourOnly;
      // The label follows the shape in these candidates, so a changed shape with the first label is the
      // middle step of the ladder.
      if (t.item.shape != unit[0].shape && t.item.label == unit[0].label) ++colourAndShape;
    }
  }
  EXPECT_GT(colourOnly, 0);
  EXPECT_GT(colourAndShape, 0);
  // Nothing can differ from the unit item: no wrong item is made (and the draw ends).
  Flags none;
  Standard draw(5);
  EXPECT_TRUE(MakeTray({candidates[0]}, 1, 1, 3, none, candidates, std::ref(draw)).empty());
}

TEST(UnitLength, InTheRangeOrItsLowestEnd) {
  for (unsigned seed = 0; seed < 50; ++seed) {
    Standard draw(seed);
    const int n = UnitLength(2, 4, std::ref(draw));
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 4);
    EXPECT_EQ(UnitLength(3, 1, std::ref(draw)), 3);
  }
}

}  // namespace
