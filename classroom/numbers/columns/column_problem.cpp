/*
 * Works out a column sum or difference and where its parts appear on the board. ComputeColumns
 * turns the operands into one answer per column plus the borrow flags; MakeChoices, JudgeChoice
 * and IsPlayable read those results, so it has to run again whenever the operands change.
 * MakeChoices and JudgeChoice work on currentColumn, which nothing here advances.
 * PlaceColumnAnswer and PlaceBorrow turn values into rows and places and leave the problem
 * untouched.
 */
#include "classroom/numbers/columns/column_problem.h"

#include <algorithm>
#include <cstdlib>

namespace columns {

namespace {
// Draws past this many taken slots (or equal values) fall back to a plain search, so that a poor random
// source cannot hold the board up.
constexpr int kMaxDraws = 64;
constexpr int kLargestChoice = 27;
}  // namespace

// Digits beyond the hundreds are dropped while count stops at 3: 1234 gives ones 4, tens 3,
// hundreds 2.
Digits SplitDigits(int value) {
  Digits d;
  d.ones = value % 10;
  d.tens = value / 10 % 10;
  d.hundreds = value / 100 % 10;
  d.count = value >= 100 ? 3 : value >= 10 ? 2 : value >= 1 ? 1 : 0;
  return d;
}

Digits ColumnProblem::SplitDigits(int operand) const {
  // An unset operand (-1) or an index outside 0..2 yields all zeros with count 0, so it adds
  // nothing and does not widen the sum.
  if (operand < 0 || operand > 2 || operands[static_cast<std::size_t>(operand)] < 0) return {};
  // The namespace qualifier is needed: inside the struct the plain name finds this member, which
  // would take the value for an operand index.
  return columns::SplitDigits(operands[static_cast<std::size_t>(operand)]);
}

int ColumnProblem::DigitInColumn(int operand, int column) const {
  const Digits d = SplitDigits(operand);
  return column == 0 ? d.ones : column == 1 ? d.tens : column == 2 ? d.hundreds : 0;
}

// Unset operands count as 0 here. A subtraction can come out negative, which IsPlayable rejects by
// comparing the operands.
int ColumnProblem::Result() const {
  const int a = std::max(operands[0], 0);
  const int b = std::max(operands[1], 0);
  const int c = operandCount == 3 ? std::max(operands[2], 0) : 0;
  return addition ? a + b + c : a - b;
}

// Column values stay whole, so 47 + 38 gives 15 for the ones and 4 + 3 + 1 = 8 for the tens. In a
// subtraction the borrowed ten is already added: 305 - 178 gives 7, 2 and 1.
void ColumnProblem::ComputeColumns(bool wholeAnswer) {
  onesBorrow = false;
  tensBorrow = false;
  columnAnswers = {-1, -1, -1};
  columnCount = 0;
  const Digits a = SplitDigits(0);
  const Digits b = SplitDigits(1);
  const Digits c = operandCount == 3 ? SplitDigits(2) : Digits{};
  // Zero operands have width 0, yet the ones column is still answered, so 0 + 0 has one column.
  const int width = std::max({a.count, b.count, c.count});
  if (addition) {
    int sum = a.ones + b.ones + c.ones;
    columnAnswers[0] = sum;
    columnCount = 1;
    int carry = sum >= 10 ? sum / 10 : 0;
    if (width > 1) {
      sum = a.tens + b.tens + c.tens + carry;
      columnAnswers[1] = sum;
      columnCount = 2;
      carry = sum >= 10 ? sum / 10 : 0;
    }
    if (width > 2) {
      columnAnswers[2] = a.hundreds + b.hundreds + c.hundreds + carry;
      columnCount = 3;
    }
  } else {
    // Working copies of A's upper digits, lowered as borrows are taken; the operands themselves
    // stay as they were.
    int tensA = a.tens;
    int hundredsA = a.hundreds;
    int ones = a.ones - b.ones;
    if (ones < 0) {
      onesBorrow = true;
      ones += 10;
      // Borrowing from a tens digit of 0 borrows through it from the hundreds.
      if (--tensA < 0) {
        tensA = 9;
        --hundredsA;
      }
    }
    columnAnswers[0] = ones;
    columnCount = 1;
    // A tens column of two zeros is still answered when a hundreds column follows it.
    const bool hundredsFollow = hundredsA != 0 || b.hundreds != 0;
    if (tensA != 0 || b.tens != 0 || hundredsFollow) {
      int tens = tensA - b.tens;
      if (tens < 0) {
        tensBorrow = true;
        tens += 10;
        --hundredsA;
      }
      columnAnswers[1] = tens;
      ++columnCount;
    }
    // Tested again because the tens borrow may have used up the last hundred: 120 - 50 ends with
    // two columns, 0 and 7.
    if (hundredsA != 0 || b.hundreds != 0) {
      columnAnswers[2] = hundredsA - b.hundreds;
      ++columnCount;
    }
  }
  // Done after the column pass, so the borrow flags keep their values: 52 - 17 stores 35 in the
  // ones column while onesBorrow stays set.
  if (wholeAnswer) {
    columnAnswers[0] = operands[0] - operands[1];
    columnCount = 1;
  }
}

int ColumnProblem::CurrentAnswer() const {
  if (currentColumn < 0 || currentColumn > 2) return -1;
  return columnAnswers[static_cast<std::size_t>(currentColumn)];
}

int ColumnProblem::RightSlot() const {
  const int right = CurrentAnswer();
  for (int i = 0; i < choiceCount && i < 4; ++i)
    if (choices[static_cast<std::size_t>(i)] == right) return i;
  return -1;
}

// Needs ComputeColumns first, because -1 marks a free slot and so cannot serve as a value. The
// right answer goes in first and each wrong one is then kept different from it and from those
// before.
bool ColumnProblem::MakeChoices(const RandomRange& random) {
  if (choiceCount < 1 || choiceCount > 4) return false;
  choices = {-1, -1, -1, -1};
  const auto put = [&](int value) {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
      const int slot = random(0, choiceCount - 1);
      if (slot >= 0 && slot < choiceCount && choices[static_cast<std::size_t>(slot)] == -1) {
        choices[static_cast<std::size_t>(slot)] = value;
        return;
      }
    }
    // Reached when the draws found no free slot; takes the leftmost one.
    for (int& choice : choices)
      if (&choice - choices.data() < choiceCount && choice == -1) {
        choice = value;
        return;
      }
  };
  const int right = CurrentAnswer();
  const int result = Result();
  const int d0 = DigitInColumn(0, currentColumn);
  const int d1 = DigitInColumn(1, currentColumn);
  put(right);
  if (choiceCount < 2) return true;

  // The first wrong choice applies the opposite operation to A's and B's digits: for 7 + 5 the
  // right value is 12 and this one starts at 2.
  int x = addition ? std::abs(d0 - d1) : d0 + d1;
  while (x == right) ++x;
  if (x == result) ++x;
  while (x == right) ++x;  // the step past the result may land on the right value
  put(x);
  if (choiceCount < 3) return true;

  // The clamp keeps the index valid even if the random source strays outside its range.
  const int operand = std::clamp(random(0, operandCount - 1), 0, operandCount - 1);
  int y = DigitInColumn(operand, currentColumn);
  // The second wrong choice is an operand's own digit. If x has it already, the search restarts
  // from 0; if it equals the right value, it counts up from there.
  if (y == x) y = -1;
  while (y < 0 || y == right || y == x) ++y;
  put(y);
  if (choiceCount < 4) return true;

  // Adds the offset unless that passes the limit: 20 with offset 9 becomes 11. Subtracting cannot
  // go below 0, since with offsets up to 10 it happens from 18 upwards.
  const auto pick = [&](int r) { return right + r > kLargestChoice ? right - r : right + r; };
  const auto differs = [&](int z) { return z != x && z != y && z != result && z != right; };
  int z = -1;
  for (int draw = 0; draw < kMaxDraws && z < 0; ++draw) {
    const int candidate = pick(random(4, 10));
    if (differs(candidate)) z = candidate;
  }
  // This search succeeds: the seven offsets give seven different values, and x, y and the result
  // can rule out at most three.
  for (int r = 4; z < 0 && r <= 10; ++r)
    if (differs(pick(r))) z = pick(r);
  put(z);
  return true;
}

// Reads the computed columns, so a problem whose columns were not computed yet fails on its
// columnCount of 0.
bool ColumnProblem::IsPlayable() const {
  const int limit = columnLayout ? 999 : 99;
  for (int i = 0; i < operandCount; ++i) {
    const int value = operands[static_cast<std::size_t>(i)];
    if (value < 0 || value > limit) return false;
  }
  if (!columnLayout && operandCount == 3) return false;
  if (!addition && operands[0] < operands[1]) return false;
  if (columnCount < 1 || columnCount > 3) return false;
  for (int column = 0; column < columnCount; ++column) {
    const int value = columnAnswers[static_cast<std::size_t>(column)];
    if (value < 0) return false;
    // The tens digit of the last column needs a place to its left: on the two-place board only the ones
    // column has one.
    const bool last = column + 1 == columnCount;
    // 58 + 67 ends with 12 in the tens column: playable in the column layout, refused on the
    // two-place board.
    if (last && value >= 10 && column > (columnLayout ? 1 : 0)) return false;
  }
  return true;
}

// A 13 in the ones column, with more to come, writes 3 in row 0, place 2, and 1 in row 1, place 1,
// with carryFollows set. Invalid input returns the defaults.
AnswerWrite PlaceColumnAnswer(int value, int column, bool lastColumn) {
  AnswerWrite write;
  if (value < 0 || column < 0 || column > 2) return write;
  if (lastColumn && value == 0) {
    write.leadingZero = true;
    return write;
  }
  write.onesDigit = value % 10;
  write.onesRow = column;
  write.onesPlace = PlaceOfColumn(column);
  if (value >= 10 && column < 2) {
    write.tensDigit = value / 10;
    write.tensRow = column + 1;
    write.tensPlace = PlaceOfColumn(column + 1);
    write.carryFollows = !lastColumn;
  }
  return write;
}

// Reads A's original digits, not digits already lowered by an earlier borrow.
BorrowMarks PlaceBorrow(const ColumnProblem& problem, int column, bool tensCarryTaken) {
  BorrowMarks marks;
  const Digits a = problem.SplitDigits(0);
  if (column == 0) {
    marks.crossPlace = 1;
    marks.loweredDigit = (a.tens + 9) % 10;  // a tens digit of 0 is borrowed through and shows 9
    marks.loweredRow = 1;
    marks.loweredPlace = 1;
    marks.oneRow = 2;
    marks.onePlace = 2;
    marks.oneShiftX = -1;
    if (a.tens == 0 && a.hundreds > 0) marks.throughHundredsDigit = a.hundreds - 1;
  } else {
    marks.crossPlace = 0;
    marks.loweredDigit = std::max(a.hundreds - 1, 0);
    marks.loweredRow = 0;
    marks.loweredPlace = 0;
    marks.onePlace = 1;
    // When the tens slot of carry row 1 is taken, the small 1 moves to the extra row and further
    // left so that the two do not overlap.
    marks.oneRow = tensCarryTaken ? BorrowMarks::kExtraRow : 1;
    marks.oneShiftX = tensCarryTaken ? -11 : -1;
  }
  marks.oneShiftY = 6;
  return marks;
}

// The slot is checked against both choiceCount and the array's four entries before it is used as
// an index.
Choice JudgeChoice(const ColumnProblem& problem, int slot, bool markedWrong) {
  if (problem.currentColumn >= problem.columnCount) return Choice::kIgnored;
  if (slot < 0 || slot >= problem.choiceCount || slot > 3 || markedWrong) return Choice::kIgnored;
  if (problem.choices[static_cast<std::size_t>(slot)] != problem.CurrentAnswer()) return Choice::kWrong;
  return problem.IsLastColumn() ? Choice::kRightLast : Choice::kRight;
}

}  // namespace columns
