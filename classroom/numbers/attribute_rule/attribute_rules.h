// The rules of the attribute rule game that need no screen: sets of four attributes (colour, figure and two
// two-valued features, each possibly "any"), the operations that make rules and objects from them, the
// puzzle of each level (the boxes' rules and examples and the twelve objects with the box each belongs in),
// the words that say a rule, and when a puzzle is done.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classroom/numbers/common/draws.h"

namespace attribute_rule {

constexpr int kAttributes = 4;
constexpr int kAny = -1;
constexpr int kObjects = 12;
constexpr int kNoBox = -1;
enum Attribute : int { kColour = 0, kFigure = 1, kFeatureA = 2, kFeatureB = 3 };
// The highest value of each attribute (the lowest is 0).
constexpr std::array<int, kAttributes> kHighest{5, 6, 1, 1};

struct AttributeSet {
  std::array<int, kAttributes> values{kAny, kAny, kAny, kAny};

  // Every attribute the rule sets equals this set's.
  bool Matches(const AttributeSet& rule) const;
  bool Differs(const AttributeSet& rule) const { return !Matches(rule); }
  int Count() const;  // attributes that are set
  bool operator==(const AttributeSet&) const = default;

  void FillAny(const RangeDraw& range);
  // One attribute that is any (drawn at random) gets a random value; nothing when none is any.
  void AddOne(const RangeDraw& range);
  // One of the first two set attributes (drawn at random) gets a new random value; every any one a value.
  void Vary(const RangeDraw& range);
  void Randomize(const RangeDraw& range);
  // Any attributes get values, set ones become any.
  void Complement(const RangeDraw& range);
  // One attribute that is any in `other` (drawn at random) gets a random value here; nothing when none is.
  void AddOneFreeIn(const AttributeSet& other, const RangeDraw& range);
  // Every any attribute takes `other`'s value.
  void TakeMissing(const AttributeSet& other);
};

struct PuzzleObject {
  AttributeSet attributes;
  int rightBox = kNoBox;
};

struct Puzzle {
  // The rule of each box: one box at the first level, two at the second, three at the third (the third box's
  // rule is the other two together).
  std::vector<AttributeSet> rules;
  std::vector<AttributeSet> examples;  // one per box
  std::vector<PuzzleObject> objects;   // kObjects
};

Puzzle MakePuzzle(int level, const RangeDraw& range);

// The word of a rule: a key of the rule words record and its entry.
struct Word {
  int key;
  int entry;
  bool operator==(const Word&) const = default;
};
constexpr int kJoinKey = 0;
// At most `most` attribute words (2 or 3) of a rule, the joining word between feature and colour words when
// the rule names no figure.
std::vector<Word> RuleWords(const AttributeSet& rule, int most);

struct Placement {
  int rightBox;
  int box;  // kNoBox while not in a box
};
// Every object is in its right box, and those that belong nowhere are in none.
bool IsSolved(const std::vector<Placement>& objects);

// At the third level a wrong drop that mixes up the two-rule box: an object that belongs in a box dropped
// on the third box, or one of the third box dropped elsewhere.
constexpr bool VennConfusion(int level, int rightBox, int droppedBox) {
  return level == 2 && rightBox != kNoBox && (rightBox == 2 || droppedBox == 2);
}

}  // namespace attribute_rule
