// The rules of the multiplication drill that need no screen: which factors a problem may have, which numbers
// its answer buttons offer, where grid cells and the answer label go, what the presenter says while the
// picture builds, and which events cut the game's waits short.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace multiplication {

// The grid holds at most 5 rows and 5 columns: factors outside 1..5 cannot be drawn.
constexpr int kLargestFactor = 5;
constexpr int kGridCells = kLargestFactor * kLargestFactor;

bool IsDrawableFactor(int factor);

// The numbers of the answer buttons: the product first, then the sum when it differs from the product, then
// distractors drawn from `nextDistractor` (a shuffled 1..maxDistractor) that equal neither and repeat no
// value already offered. Together `wrongChoices` + 1 values when the range allows that many distinct ones;
// fewer otherwise, never a repeated button and never an endless search.
std::vector<int> AnswerValues(int a, int b, int wrongChoices, int maxDistractor,
                              const std::function<int()>& nextDistractor);

// The number of the cell at row i, column j of a grid b columns wide.
constexpr int CellIndex(int b, int i, int j) {
  return b * i + j;
}

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A cell sits at its row's position moved by its column's offset; its shadow 3 left and 2 up of that.
Point CellPosition(Point rowPosition, Point columnOffset);
Point ShadowPosition(Point cell);

// In the alternative layout a two-digit answer stands 5 pixels left of the layout's answer point.
Point AnswerLabelPosition(bool alternativeLayout, int answer, Point layoutPoint);

// One item of a spoken list: a sound of the talk set (its n-th row with `key`) or a spoken number.
struct TalkItem {
  enum Kind { kSetSound, kNumber } kind;
  int key = 0;
  int n = 0;
  friend bool operator==(const TalkItem&, const TalkItem&) = default;
};

// Said after the column of a items: the phrase for one item when a is 1.
std::vector<TalkItem> ColumnTalk(int a);
// Said after the grid: the number b, then the phrase that fits the 1-cases, then the closing phrase.
std::vector<TalkItem> GridTalk(int a, int b);
// The praise that names the whole sentence: a × b = ab.
std::vector<TalkItem> AnswerTalk(int a, int b);

// Whether an event cuts the game's current wait short: quit, level and home always; an answer only once the
// problem is solved; a hint request only while it is not.
bool IsInterrupt(std::uint8_t code, bool solved);

// What the presenter does after a wrong answer, by a draw of 0..3.
enum class WrongRemark { kAnimation, kSharedRemark, kNothing };
WrongRemark WrongRemarkFor(int draw);

// At the third level half of the problems (a draw of 0..9 at most 4) use the alternative layout.
bool UsesAlternativeLayout(int level, int draw);
// A praise names the sentence 7 times in 10 (a draw of 1..10 above 3); otherwise a plain praise sound.
bool PraiseNamesSentence(int draw);

}  // namespace multiplication
