/*
 * Checks the multiplication drill's rules as plain functions: the values offered as answers, the
 * grid's geometry, the spoken phrases, and the choices that hang on a code or a draw. Random input
 * comes either from a seeded source or from a number the test passes in, so each outcome can be
 * forced. Several cases ask for more than the range can give, to show that the search for values
 * ends.
 */
#include "classroom/numbers/multiplication/multiplication_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "draw_sources.h"
#include "tests/case_name.h"

namespace {

using namespace multiplication;

// The number of buttons is written out and not derived from wrong, because a small range can yield
// fewer than wrong + 1.
struct AnswerCase {
  int a, b, wrong, maxDistractor;
  std::size_t buttons;  // how many values are offered
  int second;           // the second value when it is fixed, 0 when it is a random distractor
};

class AnswerValuesTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerValuesTest, ProductFirstSumNextDistinctDistractorsInRange) {
  const AnswerCase c = GetParam();
  for (unsigned seed = 0; seed < 200; ++seed) {
    // Shuffled passes over 1..max: what a random sequence gives.
    draw_sources::Passes source(1, c.maxDistractor, seed);
    const std::vector<int> values = AnswerValues(c.a, c.b, c.wrong, c.maxDistractor, std::ref(source));
    ASSERT_EQ(values.size(), c.buttons) << "seed " << seed;
    EXPECT_EQ(values[0], c.a * c.b);
    if (c.second != 0) {
      EXPECT_EQ(values[1], c.second);
    }
    EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), values.size()) << "a repeated button";
    // Skips the product, and the sum where it has a place of its own. The sum is not bound by
    // maxDistractor: 1 x 1 with a maximum of 1 still offers 2.
    for (std::size_t i = (c.second != 0 ? 2 : 1); i < values.size(); ++i) {
      EXPECT_GE(values[i], 1);
      EXPECT_LE(values[i], c.maxDistractor);
      EXPECT_NE(values[i], c.a + c.b);
    }
  }
}

// For 2 x 2 with a maximum of 4, the product takes 4 and leaves 1, 2 and 3, so four wrong choices
// shrink to three and four buttons remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerValuesTest,
    testing::Values(
        // 2 x 2: the sum is the product, so every wrong choice is a random distractor.
        AnswerCase{2, 2, 2, 9, 3, 0}, AnswerCase{1, 3, 2, 9, 3, 4}, AnswerCase{3, 4, 3, 20, 4, 7},
        AnswerCase{2, 3, 2, 9, 3, 5}, AnswerCase{5, 5, 5, 25, 6, 10},
        // No wrong choices at all: the product alone, not even the sum.
        AnswerCase{2, 3, 0, 9, 1, 0},
        // Ranges too small for the count asked: fewer buttons, none repeated, and the search ends.
        AnswerCase{1, 1, 2, 2, 2, 2}, AnswerCase{1, 1, 3, 1, 2, 2}, AnswerCase{2, 2, 4, 4, 4, 0},
        AnswerCase{3, 3, 2, 0, 2, 6}),
    [](const testing::TestParamInfo<AnswerCase>& info) {
      const AnswerCase& c = info.param;
      return testing_names::case_name(info.index, std::to_string(c.a) + "x" + std::to_string(c.b) + " w" +
                                                      std::to_string(c.wrong) + " k" +
                                                      std::to_string(c.maxDistractor));
    });

// Three wrong choices are asked for, but the sum and a single 7 are all that can be found, so the
// result stops at three values.
TEST(AnswerValues, ASourceThatRepeatsItselfNeverGivesARepeatedButtonNorHangs) {
  int calls = 0;
  const std::vector<int> values = AnswerValues(2, 3, 3, 9, [&] {
    ++calls;
    return 7;
  });
  EXPECT_EQ(values, (std::vector<int>{6, 5, 7}));
  // The search must give up after a bounded number of draws, here at most 20 for a maximum of 9.
  EXPECT_LE(calls, 2 * 9 + 2);
}

TEST(Factors, OnlyOneToFiveFitTheGrid) {
  for (int f = -2; f <= 8; ++f) EXPECT_EQ(IsDrawableFactor(f), f >= 1 && f <= 5) << f;
}

TEST(Grid, CellsAreNumberedRowByRowAndEveryCellOfTheLargestGridIsDistinct) {
  EXPECT_EQ(CellIndex(3, 0, 0), 0);
  EXPECT_EQ(CellIndex(3, 0, 2), 2);
  EXPECT_EQ(CellIndex(3, 1, 0), 3);
  // The first argument is the number of columns: row 2 of a grid 4 wide starts at 8, and column 3
  // makes it 11.
  EXPECT_EQ(CellIndex(4, 2, 3), 11);
  std::set<int> cells;
  for (int i = 0; i < kLargestFactor; ++i)
    for (int j = 0; j < kLargestFactor; ++j) cells.insert(CellIndex(kLargestFactor, i, j));
  EXPECT_EQ(cells.size(), static_cast<std::size_t>(kGridCells));
  // Together with the count above, this keeps the highest index inside an array of kGridCells
  // entries.
  EXPECT_EQ(*cells.rbegin(), kGridCells - 1);
}

TEST(Grid, ACellIsItsRowMovedByItsColumnAndTheShadowSitsUpAndLeft) {
  EXPECT_EQ(CellPosition({100, 200}, {30, 0}), (Point{130, 200}));
  EXPECT_EQ(CellPosition({100, 200}, {-10, 5}), (Point{90, 205}));
  // The shadow's offset is fixed, 3 to the left and 2 up from the cell.
  EXPECT_EQ(ShadowPosition({130, 200}), (Point{127, 198}));
}

TEST(AnswerLabel, OnlyATwoDigitAnswerInTheAlternativeLayoutMovesLeft) {
  const Point key4{400, 120};
  EXPECT_EQ(AnswerLabelPosition(false, 25, key4), key4);
  EXPECT_EQ(AnswerLabelPosition(true, 9, key4), key4);
  // Ten is the first answer that moves, by 5 pixels to the left, with y unchanged.
  EXPECT_EQ(AnswerLabelPosition(true, 10, key4), (Point{395, 120}));
  EXPECT_EQ(AnswerLabelPosition(true, 25, key4), (Point{395, 120}));
}

TalkItem S(int key, int n = 0) {
  return {TalkItem::kSetSound, key, n};
}
TalkItem N(int n) {
  return {TalkItem::kNumber, 0, n};
}

// A single item changes both ends of the phrase: the opening sound's last number is 1 instead of
// 0, and the closing key is 0 instead of 1.
TEST(Talk, TheColumnUsesTheOnePhraseOnlyForASingleItem) {
  EXPECT_EQ(ColumnTalk(1), (std::vector<TalkItem>{S(7, 1), N(1), S(0)}));
  EXPECT_EQ(ColumnTalk(2), (std::vector<TalkItem>{S(7, 0), N(2), S(1)}));
  EXPECT_EQ(ColumnTalk(5), (std::vector<TalkItem>{S(7, 0), N(5), S(1)}));
}

TEST(Talk, TheGridPhraseFollowsWhichFactorsAreOne) {
  struct Row {
    int a, b, key;
  };
  // The four rows cover each combination of a factor being one or not. The number spoken first is
  // b, not a.
  for (const Row r : {Row{1, 1, 2}, Row{3, 1, 5}, Row{1, 4, 3}, Row{2, 3, 4}}) {
    EXPECT_EQ(GridTalk(r.a, r.b), (std::vector<TalkItem>{N(r.b), S(r.key), S(6)})) << r.a << "x" << r.b;
  }
}

TEST(Talk, ThePraiseNamesBothFactorsAndTheProduct) {
  EXPECT_EQ(AnswerTalk(2, 3), (std::vector<TalkItem>{S(0), N(2), S(1), N(3), S(2), N(6)}));
}

TEST(Interrupts, AnswersInterruptOnlyWhenSolvedAndHintsOnlyWhenNot) {
  struct Row {
    std::uint8_t code;
    bool solved, interrupts;
  };
  // Codes 0, 1 and 2 interrupt in every row they appear in, 25 only once solved and 36 only before
  // that, while 9, 45 and 58 do not interrupt.
  const Row rows[] = {{0, false, true},  {0, true, true},    {1, false, true},  {2, true, true},
                      {25, true, true},  {25, false, false}, {36, false, true}, {36, true, false},
                      {9, false, false}, {45, false, false}, {58, true, false}};
  // The cast makes a failure print the code as a number, since a std::uint8_t would be streamed as
  // a character.
  for (const Row& r : rows)
    EXPECT_EQ(IsInterrupt(r.code, r.solved), r.interrupts) << int(r.code) << " solved " << r.solved;
}

TEST(Draws, RemarksLayoutsAndPraiseFollowTheirDraws) {
  EXPECT_EQ(WrongRemarkFor(0), WrongRemark::kAnimation);
  EXPECT_EQ(WrongRemarkFor(1), WrongRemark::kSharedRemark);
  EXPECT_EQ(WrongRemarkFor(2), WrongRemark::kNothing);
  EXPECT_EQ(WrongRemarkFor(3), WrongRemark::kNothing);
  int alternative = 0;
  // Layout draws run from 0 to 9 and praise draws from 1 to 10. Only a first argument of 2 lets
  // the alternative in, for five draws out of ten.
  for (int draw = 0; draw <= 9; ++draw) {
    EXPECT_FALSE(UsesAlternativeLayout(0, draw));
    EXPECT_FALSE(UsesAlternativeLayout(1, draw));
    alternative += UsesAlternativeLayout(2, draw);
  }
  EXPECT_EQ(alternative, 5);
  int sentences = 0;
  for (int draw = 1; draw <= 10; ++draw) sentences += PraiseNamesSentence(draw);
  EXPECT_EQ(sentences, 7);
}

}  // namespace
