// The flip cards' rules: the pairs of a deal, the words stacked on a card, the lower-casing of words, the
// wrong-pair remarks, the state a card lies in after a flip, and the deals and group of each grade.
#include "classroom/words/flip_cards/flip_card_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "classroom/words/flip_cards/flip_card_scene.h"

namespace {

using namespace flip_cards;

// A shuffled 0..n-1 handed out pass after pass.
struct Passes {
  Passes(int n, unsigned seed) : n(n), engine(seed) {}
  int operator()() {
    if (at == order.size()) {
      order.resize(static_cast<std::size_t>(std::max(n, 0)));
      std::iota(order.begin(), order.end(), 0);
      std::shuffle(order.begin(), order.end(), engine);
      at = 0;
    }
    return order.empty() ? -1 : order[at++];
  }
  int n;
  std::mt19937 engine;
  std::vector<int> order;
  std::size_t at = 0;
};

TEST(FlipCardRules, EveryPairOfPlacesTakesADistinctEvenRowOfTheList) {
  for (unsigned seed = 0; seed < 100; ++seed) {
    Passes rows(8, seed);
    const std::vector<int> pairs = DealPairs(8, 8, rows);
    ASSERT_EQ(pairs.size(), 4u);
    const std::set<int> distinct(pairs.begin(), pairs.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (const int d : pairs) EXPECT_EQ(d % 2, 0);
  }
}

TEST(FlipCardRules, ADealNeverReachesPastItsListOrItsPlaces) {
  struct Case {
    int rows, places;
    std::size_t pairs;
  };
  const Case cases[] = {
      {4, 2, 1},  // two places, one pair
      {4, 5, 2},  // an odd place stays empty
      {3, 4, 1},  // the odd last row has no partner
      {1, 2, 0},  // no pair in the list
      {0, 4, 0},  // an empty list
      {4, 0, 0},  // no places
  };
  for (const Case& c : cases) {
    Passes rows(c.rows, 3);
    const std::vector<int> pairs = DealPairs(c.rows, c.places, rows);
    for (const int d : pairs) EXPECT_LT(d + 1, c.rows);
    EXPECT_EQ(pairs.size(), c.pairs);
    EXPECT_EQ(std::set<int>(pairs.begin(), pairs.end()).size(), pairs.size()) << "a pair dealt twice";
  }
}

TEST(FlipCardRules, WordsStandOneALineUnlessNeighboursFitTogether) {
  // Ten pixels a character.
  const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"red sun", 90, {"red sun"}},
      {"red sun", 60, {"red", "sun"}},
      {"a b c", 30, {"a b", "c"}},
      {"a b c", 50, {"a b c"}},
      {"crocodile", 40, {"crocodile"}},  // one word wider than the card keeps its line
      {"  two   blanks ", 200, {"two blanks"}},
      {"one two three four five six seven", 10, {"one", "two", "three", "four", "five", "six"}},
      {"", 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackWords(c.text, c.width, measure), c.lines) << c.text << " " << c.width;
}

TEST(FlipCardRules, WordsAreLowerCasedAndTheAccentedCapitalsOnlyInTheOtherLanguages) {
  EXPECT_EQ(LowerCaseWord("Green LEAF", false), "green leaf");
  EXPECT_EQ(LowerCaseWord("GR\xDCNES", false), "gr\xDCnes");
  EXPECT_EQ(LowerCaseWord("GR\xDCNES", true), "gr\xFCnes");
  EXPECT_EQ(LowerCaseWord("\xC0\xDD", true), "\xE0\xFD");
  // The multiplication sign has no small form; the letters above the capitals stay.
  EXPECT_EQ(LowerCaseWord("3\xD7"
                          "4",
                          true),
            "3\xD7"
            "4");
  EXPECT_EQ(LowerCaseWord("\xDE\xDF", true), "\xDE\xDF");
}

TEST(FlipCardRules, RemarksComeAtTheFirstSeventhAndThirteenthWrongPair) {
  int counter = 5;
  std::vector<int> remarked;
  for (int wrong = 1; wrong <= 14; ++wrong) {
    const RemarkStep step = NextRemark(counter);
    counter = step.counter;
    if (step.remark) remarked.push_back(wrong);
  }
  EXPECT_EQ(remarked, (std::vector<int>{1, 7, 13}));
}

TEST(FlipCardRules, ACardLiesAsTheLabelItPlayedSays) {
  EXPECT_FALSE(FaceDownAfter(kTurnUp));
  EXPECT_TRUE(FaceDownAfter(kTurnDown));
}

}  // namespace

namespace {

TEST(FlipCardGrades, TheTitlesGradeTakesTheSecondGradesDealsAndCountsOnGroupThree) {
  struct Case {
    int grade, level;
    std::uint16_t deal;
    int group;
  };
  const Case cases[] = {{0, 0, 1540, 4}, {0, 2, 1542, 4}, {2, 1, 1544, 3},
                        {3, 0, 1543, 3}, {3, 2, 1545, 3}, {3, 7, 1545, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(FlipCardScene::DealRecordFor(c.grade, c.level), c.deal) << c.grade << " " << c.level;
    EXPECT_EQ(FlipCardScene::ProgressGroupFor(c.grade), c.group) << c.grade;
  }
}

}  // namespace
