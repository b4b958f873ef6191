/*
 * Checks the rules of the attribute game without its scene: matching, the operations that build
 * rules, whole puzzles, the words of a rule, and the tests for a solved puzzle and a mix-up.
 * Hand-written rows cover the parts with one fixed answer. The operations and the puzzles draw at
 * random, so they are run over many seeds and judged by what must hold whichever values come.
 * Levels and boxes count from 0, and kAny marks an attribute a rule leaves open.
 */
#include "classroom/numbers/attribute_rule/attribute_rules.h"

#include <gtest/gtest.h>

#include "draw_sources.h"

namespace {

using namespace attribute_rule;

// The order of the values matters: colour, figure, then the two features. The words of a rule and
// the limits in kHighest go by the same places.
AttributeSet Set(int colour, int figure, int a, int b) {
  AttributeSet s;
  s.values = {colour, figure, a, b};
  return s;
}

TEST(AttributeSet, MatchingLooksOnlyAtTheRulesSetAttributes) {
  struct Row {
    AttributeSet object, rule;
    bool matches;
  };
  const Row rows[] = {
      {Set(1, 2, 0, 1), Set(kAny, kAny, kAny, kAny), true}, {Set(1, 2, 0, 1), Set(1, kAny, kAny, 1), true},
      {Set(1, 2, 0, 1), Set(1, kAny, 1, kAny), false},      {Set(1, 2, 0, 1), Set(1, 2, 0, 1), true},
      {Set(5, 6, 1, 1), Set(kAny, 6, kAny, kAny), true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.object.Matches(r.rule), r.matches);
    // Differs must be the exact opposite of Matches, also for a rule with nothing set, which each
    // object follows.
    EXPECT_EQ(r.object.Differs(r.rule), !r.matches);
  }
}

TEST(AttributeSet, TheOperationsSetAndClearWhatTheySay) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    draw_sources::Uniform range(seed);
    AttributeSet rule;
    rule.AddOne(range);
    EXPECT_EQ(rule.Count(), 1);
    // The second call has to choose an attribute that is still open; setting the first one again
    // would leave the count at 1.
    rule.AddOne(range);
    EXPECT_EQ(rule.Count(), 2);
    // Each operation below works on a copy, so the two-attribute rule stays as the measure for all
    // of them.
    AttributeSet filled = rule;
    filled.FillAny(range);
    EXPECT_EQ(filled.Count(), 4);
    // Filling may only touch open attributes: had it overwritten a set one, the filled set could
    // stop following its rule.
    EXPECT_TRUE(filled.Matches(rule));
    for (int a = 0; a < kAttributes; ++a) {
      EXPECT_GE(filled.values[static_cast<std::size_t>(a)], 0);
      // The highest value is itself allowed.
      EXPECT_LE(filled.values[static_cast<std::size_t>(a)], kHighest[static_cast<std::size_t>(a)]);
    }
    // The complement sets exactly the attributes the rule leaves any.
    AttributeSet other = rule;
    other.Complement(range);
    // The two sides are truth values, so unequal means that just one of the two sets leaves the
    // attribute open. A rule on colour and figure gets a complement on the two features.
    for (std::size_t a = 0; a < kAttributes; ++a) EXPECT_NE(rule.values[a] == kAny, other.values[a] == kAny);
    // Varying changes at most one set attribute and fills the rest.
    AttributeSet varied = rule;
    varied.Vary(range);
    EXPECT_EQ(varied.Count(), 4);
    int changed = 0;
    // Only attributes the rule sets are counted; those Vary filled in are no change.
    for (std::size_t a = 0; a < kAttributes; ++a)
      changed += rule.values[a] != kAny && varied.values[a] != rule.values[a] ? 1 : 0;
    EXPECT_LE(changed, 1);
    // A third attribute free in the rule, then the two rules together.
    AttributeSet third = AttributeSet{};
    third.AddOneFreeIn(rule, range);
    ASSERT_EQ(third.Count(), 1);
    AttributeSet both = rule;
    both.TakeMissing(third);
    // 2 + 1 = 3 only because the third attribute is one the rule left open; on a shared attribute
    // the sum would stay at 2.
    EXPECT_EQ(both.Count(), 3);
  }
  // Nothing left to set: AddOne and AddOneFreeIn change nothing (and end).
  draw_sources::Uniform range(1);
  AttributeSet full = Set(0, 0, 0, 0);
  full.AddOne(range);
  EXPECT_EQ(full, Set(0, 0, 0, 0));
  AttributeSet empty;
  empty.AddOneFreeIn(full, range);
  EXPECT_EQ(empty.Count(), 0);
}

TEST(MakePuzzle, EachLevelGivesTwelveObjectsWhoseBoxesFollowTheRules) {
  for (int level = 0; level < 3; ++level) {
    for (unsigned seed = 0; seed < 300; ++seed) {
      draw_sources::Uniform range(seed);
      // The reference wrapper lets the puzzle draw from this very source and not from a copy of
      // it.
      const Puzzle p = MakePuzzle(level, std::ref(range));
      ASSERT_EQ(p.objects.size(), static_cast<std::size_t>(kObjects));
      // The sizes are asserted, not just expected, because the code below indexes the rules by box
      // and would read past the end of a shorter list.
      ASSERT_EQ(p.rules.size(), static_cast<std::size_t>(level + 1));
      ASSERT_EQ(p.examples.size(), static_cast<std::size_t>(level + 1));
      std::vector<int> inBox(3, 0);
      for (const PuzzleObject& o : p.objects) {
        EXPECT_EQ(o.attributes.Count(), 4);
        if (o.rightBox != kNoBox) ++inBox[static_cast<std::size_t>(o.rightBox)];
        // The box an object belongs in is the one whose rule it follows (at the third level the two-rule box
        // takes the objects of both).
        int expected = kNoBox;
        if (level == 2) {
          const bool b = o.attributes.Matches(p.rules[0]), c = o.attributes.Matches(p.rules[1]);
          // Both rules are tried before either alone, since an object that follows both belongs in
          // box 2 and not in 0 or 1. The third rule is left out here, so the boxes are checked
          // against the first two rules by themselves.
          expected = b && c ? 2 : b ? 0 : c ? 1 : kNoBox;
        } else {
          for (int k = 0; k < level + 1; ++k)
            if (o.attributes.Matches(p.rules[static_cast<std::size_t>(k)])) expected = k;
        }
        EXPECT_EQ(o.rightBox, expected) << "level " << level << " seed " << seed;
      }
      for (std::size_t k = 0; k < p.examples.size(); ++k) EXPECT_TRUE(p.examples[k].Matches(p.rules[k]));
      if (level == 0) {
        EXPECT_EQ(p.rules[0].Count(), 2);
        // With 6 to 8 of the twelve objects in the box, 4 to 6 strays remain.
        EXPECT_GE(inBox[0], 6);
        EXPECT_LE(inBox[0], 8);
      } else if (level == 1) {
        // Two rules on disjoint pairs of attributes: no object can belong to both.
        for (std::size_t a = 0; a < kAttributes; ++a)
          EXPECT_NE(p.rules[0].values[a] == kAny, p.rules[1].values[a] == kAny);
        for (int k = 0; k < 2; ++k) {
          // Two boxes of 4 or 5 take 8 to 10 objects, which leaves 2 to 4 strays.
          EXPECT_GE(inBox[static_cast<std::size_t>(k)], 4);
          EXPECT_LE(inBox[static_cast<std::size_t>(k)], 5);
        }
      } else {
        EXPECT_EQ(p.rules[0].Count(), 2);
        EXPECT_EQ(p.rules[1].Count(), 2);
        EXPECT_EQ(p.rules[2].Count(), 3);
        EXPECT_EQ(inBox[2], 2);
        EXPECT_GE(inBox[0], 3);
        EXPECT_LE(inBox[1], 5);
        // An example for a one-rule box must not fit the two-rule box as well, or it would show
        // the wrong place.
        EXPECT_FALSE(p.examples[0].Matches(p.rules[2]));
        EXPECT_FALSE(p.examples[1].Matches(p.rules[2]));
      }
    }
  }
}

// The first number of a word names the attribute: 1 colour, 2 figure, 3 and 4 the features.
// Features come first, then the colour, then the figure. Without a figure the join word goes
// before the last one, so colour 1 with features 0 and 1 gives {3, 0}, {4, 1}, join, {1, 1}; with
// a figure there is no join.
TEST(RuleWords, FeaturesAreJoinedWhenNoFigureIsNamedAndAFigureEndsTheRule) {
  struct Row {
    const char* name;
    AttributeSet rule;
    int most;
    std::vector<Word> words;
  };
  const Row rows[] = {
      {"TwoFeatures", Set(kAny, kAny, 1, 0), 2, {{3, 1}, {kJoinKey, 0}, {4, 0}}},
      {"FeatureAndColour", Set(4, kAny, 0, kAny), 2, {{3, 0}, {kJoinKey, 0}, {1, 4}}},
      {"ColourAndFigure", Set(2, 5, kAny, kAny), 2, {{1, 2}, {2, 5}}},
      {"FeatureAndFigure", Set(kAny, 3, kAny, 1), 2, {{4, 1}, {2, 3}}},
      {"ThreeOfTheBothBox", Set(1, kAny, 0, 1), 3, {{3, 0}, {4, 1}, {kJoinKey, 0}, {1, 1}}},
      {"ThreeWithAFigure", Set(kAny, 6, 1, 1), 3, {{3, 1}, {4, 1}, {2, 6}}},
  };
  for (const Row& r : rows) EXPECT_EQ(RuleWords(r.rule, r.most), r.words) << r.name;
}

// The two numbers of each pair must be equal, and one unequal pair is enough to leave the puzzle
// unsolved, whether a box number faces kNoBox or the other way round.
TEST(IsSolved, EveryObjectInItsBoxAndTheStraysInNone) {
  EXPECT_TRUE(IsSolved({{0, 0}, {kNoBox, kNoBox}, {1, 1}}));
  EXPECT_FALSE(IsSolved({{0, 0}, {1, kNoBox}}));
  EXPECT_FALSE(IsSolved({{kNoBox, 0}, {0, 0}}));
}

// A mix-up counts in both directions between box 2 and a one-rule box, but not between boxes 0 and
// 1 nor for a stray. The last row repeats the boxes of the first at level 0, so the level alone
// turns the answer.
TEST(VennConfusion, OnlyTheThirdLevelsMixUpsOfTheTwoRuleBox) {
  struct Row {
    int level, rightBox, dropped;
    bool confused;
  };
  for (const Row r : {Row{2, 0, 2, true}, Row{2, 2, 0, true}, Row{2, 0, 1, false}, Row{2, kNoBox, 2, false},
                      Row{1, 0, 1, false}, Row{0, 0, 2, false}})
    EXPECT_EQ(VennConfusion(r.level, r.rightBox, r.dropped), r.confused)
        << r.level << r.rightBox << r.dropped;
}

}  // namespace
