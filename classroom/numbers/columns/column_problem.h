// A column sum or difference answered one column at a time, ones first: the operands, the answer of each
// column (kept whole: a ones column of 13 is 13), the borrows, the answer choices of the current column, and
// where the board writes an answer, a carry and a borrow. No pictures, no threads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace columns {

// A random whole number from a to b, both included.
using RandomRange = std::function<int(int, int)>;

struct Digits {
  int ones = 0;
  int tens = 0;
  int hundreds = 0;
  // 3 from 100, 2 from 10, 1 for 1..9, 0 for 0.
  int count = 0;
};
Digits SplitDigits(int value);

// Board places: 0 hundreds, 1 tens, 2 ones; column c (0 ones, 1 tens, 2 hundreds) is written in place 2 - c.
constexpr int PlaceOfColumn(int column) {
  return 2 - column;
}

struct ColumnProblem {
  int operandCount = 2;
  std::array<int, 3> operands{-1, -1, -1};  // A, B, C
  int choiceCount = -1;
  std::array<int, 4> choices{-1, -1, -1, -1};
  std::array<int, 3> columnAnswers{-1, -1, -1};
  int currentColumn = 0;
  int columnCount = 0;
  bool onesBorrow = false;
  bool tensBorrow = false;
  bool addition = false;
  bool columnLayout = false;

  void Reset() { *this = ColumnProblem{}; }
  Digits SplitDigits(int operand) const;
  // The operand's digit in a column's place (0 for a missing operand).
  int DigitInColumn(int operand, int column) const;
  // Whole-answer: the ones column takes the whole difference and is the only column.
  void ComputeColumns(bool wholeAnswer);
  // Fills the choices of the current column; false without a choice count.
  bool MakeChoices(const RandomRange& random);
  int CurrentAnswer() const;
  bool IsLastColumn() const { return columnCount == currentColumn + 1; }
  // A + B + C for an addition, A - B for a subtraction.
  int Result() const;
  // Whether the board can show the problem and its answers: operands 0..999 (0..99 on the two-place board),
  // no difference below 0, and no answer digit without a place.
  bool IsPlayable() const;
  // The slot holding the right value; -1 when none.
  int RightSlot() const;
};

// Where a right column answer is written.
struct AnswerWrite {
  bool leadingZero = false;  // last column of value 0: nothing is written
  int onesDigit = -1;
  int onesRow = -1;  // answer row
  int onesPlace = -1;
  int tensDigit = -1;  // -1: none
  int tensRow = -1;
  int tensPlace = -1;
  bool carryFollows = false;  // the tens digit then moves up into carry row `column`, same place
};
// Places are board places (0 hundreds .. 2 ones); the two-place board numbers them one lower.
AnswerWrite PlaceColumnAnswer(int value, int column, bool lastColumn);

// The marks of a borrow: a cross-out over the digit borrowed from, the lowered digit above it and a small 1
// before the digit that borrows. Rows are carry rows 0..2, or kExtraRow.
struct BorrowMarks {
  static constexpr int kExtraRow = 3;
  int crossPlace = -1;
  int loweredDigit = -1;
  int loweredRow = -1;
  int loweredPlace = -1;
  int oneRow = -1;
  int onePlace = -1;
  int oneShiftX = 0;  // added to the carry position of onePlace
  int oneShiftY = 0;
  // A ones borrow through a tens digit of 0 borrows from the hundreds too: that digit is crossed out as well
  // and written lowered in carry row 0, hundreds slot (-1: no such mark).
  int throughHundredsDigit = -1;
};
// `column` 0 is a ones borrow, 1 a tens borrow; `tensCarryTaken`: carry row 1's tens slot already shows a
// digit.
BorrowMarks PlaceBorrow(const ColumnProblem& problem, int column, bool tensCarryTaken);

enum class Choice { kIgnored, kWrong, kRight, kRightLast };
// A click on answer slot `slot`: a slot already marked wrong, and any click once every column is answered, is
// ignored.
Choice JudgeChoice(const ColumnProblem& problem, int slot, bool markedWrong);

}  // namespace columns
