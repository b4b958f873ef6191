// Column sums and differences: the column answers, carries and borrows over every pair of digits, the written
// answer that they add up to, the answer choices, where answers and borrow marks go, and how a click is
// judged.
#include "classroom/numbers/columns/column_problem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using namespace columns;

ColumnProblem Make(int a, int b, bool addition, bool columnLayout = true, int c = -1) {
  ColumnProblem p;
  p.operands = {a, b, c >= 0 ? c : 0};
  p.operandCount = c >= 0 ? 3 : 2;
  p.addition = addition;
  p.columnLayout = columnLayout;
  p.choiceCount = 3;
  p.ComputeColumns(false);
  return p;
}

// The number the board shows once every column is answered: each column's ones digit in its place, and the
// tens digit of the last column before it (the tens digits of the other columns move up as carries).
int WrittenAnswer(const ColumnProblem& p) {
  int digits[3] = {0, 0, 0};
  for (int column = 0; column < p.columnCount; ++column) {
    const AnswerWrite w = PlaceColumnAnswer(p.columnAnswers[column], column, column + 1 == p.columnCount);
    if (w.onesDigit >= 0) digits[w.onesPlace] = w.onesDigit;
    if (w.tensDigit >= 0 && !w.carryFollows) digits[w.tensPlace] = w.tensDigit;
  }
  return digits[0] * 100 + digits[1] * 10 + digits[2];
}

TEST(ColumnProblem, DigitsAndTheirCount) {
  const struct {
    int value, ones, tens, hundreds, count;
  } cases[] = {{0, 0, 0, 0, 0},  {7, 7, 0, 0, 1},   {10, 0, 1, 0, 2},
               {47, 7, 4, 0, 2}, {105, 5, 0, 1, 3}, {999, 9, 9, 9, 3}};
  for (const auto& c : cases) {
    const Digits d = SplitDigits(c.value);
    EXPECT_EQ(d.ones, c.ones) << c.value;
    EXPECT_EQ(d.tens, c.tens) << c.value;
    EXPECT_EQ(d.hundreds, c.hundreds) << c.value;
    EXPECT_EQ(d.count, c.count) << c.value;
  }
}

TEST(ColumnProblem, NamedProblemsGiveTheirColumns) {
  const struct {
    int a, b;
    bool addition;
    int c;
    int count;
    std::array<int, 3> answers;
    bool onesBorrow, tensBorrow;
  } cases[] = {
      {47, 38, true, -1, 2, {15, 8, -1}, false, false},
      {95, 17, true, -1, 2, {12, 11, -1}, false, false},
      {3, 4, true, -1, 1, {7, -1, -1}, false, false},
      {52, 27, false, -1, 2, {5, 2, -1}, true, false},
      {7, 4, false, -1, 1, {3, -1, -1}, false, false},
      {15, 12, false, -1, 2, {3, 0, -1}, false, false},
      {512, 47, false, -1, 3, {5, 6, 4}, true, true},
      // A zero tens column between two others is answered (it was skipped, leaving no answer for it).
      {105, 3, false, -1, 3, {2, 0, 1}, false, false},
      // Borrowing through a zero: 100 - 1 = 99 in two columns.
      {100, 1, false, -1, 2, {9, 9, -1}, true, false},
      {105, 7, false, -1, 2, {8, 9, -1}, true, false},
      {9, 9, true, 9, 1, {27, -1, -1}, false, false},
      {19, 9, true, 9, 2, {27, 3, -1}, false, false},
      {99, 99, true, 99, 2, {27, 29, -1}, false, false},
  };
  for (const auto& c : cases) {
    const ColumnProblem p = Make(c.a, c.b, c.addition, true, c.c);
    EXPECT_EQ(p.columnCount, c.count) << c.a << (c.addition ? "+" : "-") << c.b;
    EXPECT_EQ(p.columnAnswers, c.answers) << c.a << (c.addition ? "+" : "-") << c.b;
    EXPECT_EQ(p.onesBorrow, c.onesBorrow) << c.a << "-" << c.b;
    EXPECT_EQ(p.tensBorrow, c.tensBorrow) << c.a << "-" << c.b;
    EXPECT_TRUE(p.IsPlayable()) << c.a << " " << c.b;
    EXPECT_EQ(WrittenAnswer(p), p.Result()) << c.a << (c.addition ? "+" : "-") << c.b;
  }
}

TEST(ColumnProblem, EveryPairOfTwoDigitNumbersCarriesAndBorrowsByItsDigits) {
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 100; ++b) {
      const ColumnProblem sum = Make(a, b, true);
      ASSERT_EQ(sum.columnAnswers[0], a % 10 + b % 10) << a << "+" << b;
      const bool carry = a % 10 + b % 10 >= 10;
      if (sum.columnCount == 2) {
        ASSERT_EQ(sum.columnAnswers[1], a / 10 + b / 10 + (carry ? 1 : 0)) << a << "+" << b;
        // The ones column's tens digit moves up exactly when there is a carry.
        ASSERT_EQ(PlaceColumnAnswer(sum.columnAnswers[0], 0, false).carryFollows, carry) << a << "+" << b;
      }
      ASSERT_EQ(WrittenAnswer(sum), a + b) << a << "+" << b;
      if (a < b) continue;
      const ColumnProblem difference = Make(a, b, false);
      ASSERT_EQ(difference.onesBorrow, a % 10 < b % 10) << a << "-" << b;
      ASSERT_FALSE(difference.tensBorrow) << a << "-" << b;
      ASSERT_EQ(difference.columnAnswers[0], (a % 10 - b % 10 + 10) % 10) << a << "-" << b;
      ASSERT_EQ(WrittenAnswer(difference), a - b) << a << "-" << b;
      ASSERT_TRUE(difference.IsPlayable()) << a << "-" << b;
    }
  }
}

TEST(ColumnProblem, ThreeDigitProblemsWriteTheirResult) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> value(0, 999);
  for (int n = 0; n < 5000; ++n) {
    const int a = value(rng), b = value(rng);
    const ColumnProblem sum = Make(a, b, true);
    if (sum.IsPlayable()) {
      EXPECT_EQ(WrittenAnswer(sum), a + b) << a << "+" << b;
    } else {
      EXPECT_GE(a + b, 1000) << a << "+" << b;  // only a hundreds column of 10 or more has no place
    }
    const ColumnProblem difference = Make(std::max(a, b), std::min(a, b), false);
    ASSERT_TRUE(difference.IsPlayable()) << a << " " << b;
    EXPECT_EQ(WrittenAnswer(difference), std::max(a, b) - std::min(a, b)) << a << " " << b;
    // A tens borrow always leaves a hundreds digit to borrow from.
    if (difference.tensBorrow) {
      EXPECT_GE(std::max(a, b), 100) << a << " " << b;
    }
  }
}

TEST(ColumnProblem, BoardsRefuseProblemsTheyCannotShow) {
  EXPECT_FALSE(Make(3, 5, false).IsPlayable());          // below zero
  EXPECT_FALSE(Make(95, 17, true, false).IsPlayable());  // the two-place board has no hundreds place
  EXPECT_TRUE(Make(7, 8, true, false).IsPlayable());  // 15: the ones column's tens digit has the tens place
  EXPECT_FALSE(Make(600, 500, true).IsPlayable());    // 1100
  EXPECT_FALSE(Make(100, 5, true, false).IsPlayable());  // three digits on the two-place board
  EXPECT_FALSE(Make(1000, 5, true).IsPlayable());
}

TEST(ColumnProblem, TheWholeDifferenceIsOneColumn) {
  ColumnProblem p = Make(52, 27, false);
  p.ComputeColumns(true);
  EXPECT_EQ(p.columnCount, 1);
  EXPECT_EQ(p.columnAnswers[0], 25);
}

TEST(ColumnProblem, AnswersAndCarriesGoToTheirRowsAndPlaces) {
  const struct {
    int value, column;
    bool last;
    AnswerWrite expected;
  } cases[] = {
      {15, 0, false, {false, 5, 0, 2, 1, 1, 1, true}},     {8, 1, true, {false, 8, 1, 1, -1, -1, -1, false}},
      {11, 1, true, {false, 1, 1, 1, 1, 2, 0, false}},     {12, 0, true, {false, 2, 0, 2, 1, 1, 1, false}},
      {0, 1, true, {true, -1, -1, -1, -1, -1, -1, false}}, {0, 0, false, {false, 0, 0, 2, -1, -1, -1, false}},
      {7, 2, true, {false, 7, 2, 0, -1, -1, -1, false}},
  };
  for (const auto& c : cases) {
    const AnswerWrite w = PlaceColumnAnswer(c.value, c.column, c.last);
    EXPECT_EQ(w.leadingZero, c.expected.leadingZero) << c.value << " " << c.column;
    EXPECT_EQ(w.onesDigit, c.expected.onesDigit) << c.value << " " << c.column;
    EXPECT_EQ(w.onesRow, c.expected.onesRow) << c.value << " " << c.column;
    EXPECT_EQ(w.onesPlace, c.expected.onesPlace) << c.value << " " << c.column;
    EXPECT_EQ(w.tensDigit, c.expected.tensDigit) << c.value << " " << c.column;
    EXPECT_EQ(w.tensRow, c.expected.tensRow) << c.value << " " << c.column;
    EXPECT_EQ(w.tensPlace, c.expected.tensPlace) << c.value << " " << c.column;
    EXPECT_EQ(w.carryFollows, c.expected.carryFollows) << c.value << " " << c.column;
  }
}

TEST(ColumnProblem, BorrowMarksStandOverTheDigitBorrowedFrom) {
  const ColumnProblem p = Make(512, 47, false);
  const BorrowMarks ones = PlaceBorrow(p, 0, false);
  EXPECT_EQ(ones.crossPlace, 1);
  EXPECT_EQ(ones.loweredDigit, 0);
  EXPECT_EQ(ones.loweredRow, 1);
  EXPECT_EQ(ones.loweredPlace, 1);
  EXPECT_EQ(ones.oneRow, 2);
  EXPECT_EQ(ones.onePlace, 2);
  EXPECT_EQ(ones.oneShiftX, -1);
  EXPECT_EQ(ones.oneShiftY, 6);
  // The tens carry slot shows the lowered 0: the small 1 moves to the extra row, further left.
  const BorrowMarks tens = PlaceBorrow(p, 1, true);
  EXPECT_EQ(tens.crossPlace, 0);
  EXPECT_EQ(tens.loweredDigit, 4);
  EXPECT_EQ(tens.loweredRow, 0);
  EXPECT_EQ(tens.loweredPlace, 0);
  EXPECT_EQ(tens.oneRow, BorrowMarks::kExtraRow);
  EXPECT_EQ(tens.onePlace, 1);
  EXPECT_EQ(tens.oneShiftX, -11);
  EXPECT_EQ(PlaceBorrow(Make(52, 27, false), 0, false).loweredDigit, 4);
  // Borrowing through a tens digit of 0 shows the 9 it becomes, not -1, and lowers the hundreds as well.
  const BorrowMarks through = PlaceBorrow(Make(302, 7, false), 0, false);
  EXPECT_EQ(through.loweredDigit, 9);
  EXPECT_EQ(through.throughHundredsDigit, 2);
  EXPECT_EQ(ones.throughHundredsDigit, -1);
  EXPECT_EQ(tens.throughHundredsDigit, -1);
  const BorrowMarks tensAlone = PlaceBorrow(Make(725, 81, false), 1, false);
  EXPECT_EQ(tensAlone.oneRow, 1);
  EXPECT_EQ(tensAlone.oneShiftX, -1);
}

TEST(ColumnProblem, ChoicesHoldTheRightValueOnceAmongDistinctOthers) {
  std::mt19937 rng(11);
  const RandomRange random = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  // 3 + 4: 7, |3 - 4| = 1, and a digit of an operand.
  for (int n = 0; n < 50; ++n) {
    ColumnProblem p = Make(3, 4, true);
    ASSERT_TRUE(p.MakeChoices(random));
    std::multiset<int> values(p.choices.begin(), p.choices.begin() + 3);
    EXPECT_EQ(values.count(7), 1u);
    EXPECT_EQ(values.count(1), 1u);
    EXPECT_EQ(values.count(3) + values.count(4), 1u);
    EXPECT_EQ(p.choices[3], -1);
    EXPECT_EQ(p.choices[p.RightSlot()], 7);
  }
  std::uniform_int_distribution<int> value(0, 99);
  for (int n = 0; n < 3000; ++n) {
    const bool addition = n % 2 == 0;
    int a = value(rng), b = value(rng);
    if (!addition && a < b) std::swap(a, b);
    ColumnProblem p = Make(a, b, addition, true, n % 3 == 0 && addition ? value(rng) : -1);
    p.choiceCount = n % 4 == 0 ? 4 : 3;
    for (p.currentColumn = 0; p.currentColumn < p.columnCount; ++p.currentColumn) {
      ASSERT_TRUE(p.MakeChoices(random));
      const std::set<int> distinct(p.choices.begin(), p.choices.begin() + p.choiceCount);
      ASSERT_EQ(static_cast<int>(distinct.size()), p.choiceCount) << a << " " << b;
      ASSERT_EQ(distinct.count(p.CurrentAnswer()), 1u);
      ASSERT_EQ(distinct.count(-1), 0u);
      for (int v : distinct) ASSERT_GE(v, 0);
    }
  }
}

TEST(ColumnProblem, TheFourthChoiceGoesBelowTheRightValueWhenAboveWouldPass27) {
  ColumnProblem p = Make(9, 9, true, true, 9);  // 27
  p.choiceCount = 4;
  int r = 4;
  const RandomRange fixed = [&r](int a, int b) { return a == 4 && b == 10 ? r : a; };
  ASSERT_TRUE(p.MakeChoices(fixed));
  EXPECT_NE(std::find(p.choices.begin(), p.choices.end(), 23), p.choices.end());  // 27 - 4
  ColumnProblem low = Make(3, 4, true);
  low.choiceCount = 4;
  r = 6;
  ASSERT_TRUE(low.MakeChoices(fixed));
  EXPECT_NE(std::find(low.choices.begin(), low.choices.end(), 13), low.choices.end());  // 7 + 6
  // Even a source that always gives the same slot fills every slot.
  for (int v : low.choices) EXPECT_NE(v, -1);
  ColumnProblem none;
  EXPECT_FALSE(none.MakeChoices(fixed));
}

TEST(ColumnProblem, AClickIsJudgedAgainstTheCurrentColumn) {
  ColumnProblem p = Make(47, 38, true);
  p.choices = {3, 15, 4, -1};
  EXPECT_EQ(JudgeChoice(p, 0, false), Choice::kWrong);
  EXPECT_EQ(JudgeChoice(p, 0, true), Choice::kIgnored);  // already marked wrong: not counted again
  EXPECT_EQ(JudgeChoice(p, 1, false), Choice::kRight);
  EXPECT_EQ(JudgeChoice(p, 3, false), Choice::kIgnored);
  p.currentColumn = 1;
  p.choices = {8, 1, 7, -1};
  EXPECT_EQ(JudgeChoice(p, 0, false), Choice::kRightLast);
  // Once the last column is answered, a further click (right or wrong) changes nothing.
  p.currentColumn = 2;
  EXPECT_EQ(JudgeChoice(p, 0, false), Choice::kIgnored);
  EXPECT_EQ(JudgeChoice(p, 1, false), Choice::kIgnored);
}

}  // namespace
