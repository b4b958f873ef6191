#include "classroom/numbers/shape_rule/shape_rule_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace shape_rule;

// The title's standard generator stands in as a seeded 15-bit source.
struct Standard {
  explicit Standard(unsigned seed) : engine(seed) {}
  int operator()() { return static_cast<int>(engine() & 0x7FFF); }
  std::mt19937 engine;
};

int Following(const Board& b) {
  int n = 0;
  for (const Attributes& a : b.shapes) n += Follows(a, b.rule) ? 1 : 0;
  return n;
}

TEST(MakeShapes, RightShapesFollowTheRuleAndTheCountsStayInTheirRanges) {
  RuleSet set;
  set.fewestRight = 2;
  set.mostRight = 3;
  set.fewestShapes = 5;
  set.mostShapes = 6;
  set.nearMisses = 2;
  set.colours = 4;
  set.shapes = 3;
  set.variants = 2;
  for (unsigned seed = 0; seed < 300; ++seed) {
    Standard draw(seed);
    const Board b = MakeShapes(set, std::ref(draw));
    const int right = Following(b);
    EXPECT_GE(right, 2);
    EXPECT_LE(right, 3);
    EXPECT_GE(b.shapes.size(), 5u);
    EXPECT_LE(b.shapes.size(), 6u);
    EXPECT_LT(b.rule.shape, 3);
    EXPECT_LT(b.rule.colour, 4);
    int wrongOfTheRulesShape = 0;
    for (const Attributes& a : b.shapes) {
      // Key 7 at most 1: every shape keeps the rule's variant.
      EXPECT_EQ(a.variant, b.rule.variant);
      if (!Follows(a, b.rule) && a.shape == b.rule.shape) ++wrongOfTheRulesShape;
    }
    // Only the colour near miss shares the rule's shape: the other near miss and every ordinary wrong shape
    // differ in shape.
    EXPECT_EQ(wrongOfTheRulesShape, 1);
  }
}

TEST(MakeShapes, NearMissesAlternateColourAndShapeStartingWithColour) {
  // Key 8 = 3 with three wrong shapes: the first and the third differ in colour only, the second in shape
  // only.
  RuleSet set;
  set.fewestRight = set.mostRight = 1;
  set.fewestShapes = set.mostShapes = 4;
  set.nearMisses = 3;
  set.colours = 3;
  set.shapes = 3;
  for (unsigned seed = 0; seed < 300; ++seed) {
    Standard draw(seed);
    const Board b = MakeShapes(set, std::ref(draw));
    int byColour = 0, byShape = 0;
    for (const Attributes& a : b.shapes) {
      if (Follows(a, b.rule)) continue;
      const bool colourDiffers = a.colour != b.rule.colour, shapeDiffers = a.shape != b.rule.shape;
      EXPECT_NE(colourDiffers, shapeDiffers) << "a near miss differs in exactly one attribute";
      byColour += colourDiffers ? 1 : 0;
      byShape += shapeDiffers ? 1 : 0;
    }
    EXPECT_EQ(byColour, 2);
    EXPECT_EQ(byShape, 1);
  }
}

TEST(MakeShapes, RandomVariantsGiveTheRuleTheVariantOfItsLastRightShape) {
  RuleSet set;
  set.fewestRight = set.mostRight = 3;
  set.fewestShapes = set.mostShapes = 3;
  set.randomVariants = 2;
  set.variants = 4;
  set.colours = 2;
  set.shapes = 2;
  bool sawDifferentVariants = false;
  for (unsigned seed = 0; seed < 200; ++seed) {
    Standard draw(seed);
    const Board b = MakeShapes(set, std::ref(draw));
    // Every right shape is a copy of the rule taken after its variant was drawn again, so the rule keeps the
    // last one; the earlier ones may differ.
    bool ruleVariantSeen = false;
    for (const Attributes& a : b.shapes) {
      ruleVariantSeen = ruleVariantSeen || a.variant == b.rule.variant;
      sawDifferentVariants = sawDifferentVariants || a.variant != b.rule.variant;
    }
    EXPECT_TRUE(ruleVariantSeen);
  }
  EXPECT_TRUE(sawDifferentVariants);
}

TEST(MakeShapes, BadRuleSetsEndWithEveryRightShapeFindable) {
  struct Case {
    const char* name;
    RuleSet set;
    std::size_t shapes;
    int right;
  };
  RuleSet moreRightThanShapes;
  moreRightThanShapes.fewestRight = moreRightThanShapes.mostRight = 4;
  moreRightThanShapes.fewestShapes = moreRightThanShapes.mostShapes = 2;
  moreRightThanShapes.shapes = moreRightThanShapes.colours = 2;
  RuleSet oneShapeOneColour;
  oneShapeOneColour.fewestRight = oneShapeOneColour.mostRight = 2;
  oneShapeOneColour.fewestShapes = oneShapeOneColour.mostShapes = 5;
  oneShapeOneColour.nearMisses = 2;
  RuleSet oneShape;
  oneShape.fewestRight = oneShape.mostRight = 1;
  oneShape.fewestShapes = oneShape.mostShapes = 3;
  oneShape.nearMisses = 2;
  oneShape.colours = 3;
  RuleSet emptyRanges;
  emptyRanges.fewestRight = 2;
  emptyRanges.mostRight = 1;
  emptyRanges.fewestShapes = 3;
  emptyRanges.mostShapes = 0;
  emptyRanges.colours = emptyRanges.shapes = emptyRanges.variants = 0;
  const Case cases[] = {
      // More right shapes than shapes in all: the row holds all of them.
      {"MoreRightThanShapes", moreRightThanShapes, 4, 4},
      // Nothing can differ from the rule: no wrong shape is made (and nothing loops).
      {"OneShapeOneColour", oneShapeOneColour, 2, 2},
      // One shape: near misses and ordinary wrong shapes differ in colour.
      {"OneShape", oneShape, 3, 1},
      // Empty ranges take their lowest values; no attribute rows give value 0.
      {"EmptyRanges", emptyRanges, 2, 2},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 0; seed < 50; ++seed) {
      Standard draw(seed);
      const Board b = MakeShapes(c.set, std::ref(draw));
      EXPECT_EQ(b.shapes.size(), c.shapes) << c.name;
      EXPECT_EQ(Following(b), c.right) << c.name;
    }
  }
}

TEST(RowPositions, ShapesStandWidthPlusEightApartCentredOnTheScreen) {
  EXPECT_EQ(RowPositions({50, 50, 50}), (std::vector<int>{233, 291, 349}));
  EXPECT_EQ(RowPositions({40, 60}), (std::vector<int>{262, 310}));
  EXPECT_EQ(RowPositions({}), std::vector<int>{});
}

TEST(FramePlace, FoundShapesAreSpreadEvenlyOverTheFrameBox) {
  struct Row {
    int j, k, w, h, x, y;
  };
  for (const Row r : {Row{0, 1, 50, 50, 285, 137}, Row{0, 2, 50, 50, 225, 137}, Row{1, 2, 50, 50, 345, 137},
                      Row{2, 3, 50, 40, 375, 142}}) {
    const Place p = FramePlace(r.j, r.k, r.w, r.h);
    EXPECT_EQ(p.x, r.x) << r.j << "/" << r.k;
    EXPECT_EQ(p.y, r.y) << r.j << "/" << r.k;
  }
}

}  // namespace
