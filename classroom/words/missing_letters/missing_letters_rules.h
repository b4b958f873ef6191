// The rules of the missing letters game that need no screen: the puzzle of each level, the letters to find,
// the extra letters of the tile row, the row's layout, and the written word's letters with their blank,
// missing and filled states.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classroom/words/letters/letters.h"

namespace missing_letters {

// The longest word the game plays: longer texts are cut to it.
constexpr std::size_t kMaxWord = 19;

// The word with a blank in each missing place: level 0 misses the first letter, level 1 the last, level 2 the
// places the data's puzzle leaves blank. The result always has the word's length, so that a puzzle of another
// length never names a place the word does not have.
std::string PuzzleText(int level, std::string_view word, std::string_view dataPuzzle);
// The word's letters at the puzzle's blank places, in order.
std::string MissingLetters(std::string_view word, std::string_view puzzle);
// One extra letter: a capital drawn from `next` (a shuffled 0..25) that is neither missing nor already an
// extra letter; when two passes offer none, the first such capital from A; '\0' when every letter is taken.
char PickExtraLetter(std::string_view missing, std::string_view extrasSoFar, const NextValue& next);
// How many extra letters a row of `tiles` tiles gets (none when the missing letters fill it).
int ExtraLetterCount(int tiles, int missing);
// The left edge of each tile, in list order, for `n` tiles of width `w` with gap `g` centred on `cx`; tile i
// goes to slot `slots[i]`. Neighbouring tiles touch: the pitch is w, while the row is centred as if it were
// w + g.
std::vector<int> TileLefts(int n, int w, int g, int cx, const std::vector<int>& slots);
// The letter a hint names: the first at level 0, the last at level 1; none (-1) at level 2.
int HintLetterIndex(int level, int wordLength);

struct Letter {
  char c = ' ';
  bool blank = false;
  bool missing = false;
  bool filled = false;
};

// The written word's letters (shown as capitals).
class WordLetters {
 public:
  explicit WordLetters(std::string_view word);
  // Sets blank and missing (and clears filled) at the puzzle's blank places.
  void MarkBlanks(std::string_view puzzle);
  // The first letter equal to c that is still blank is filled; its index, -1 when none is.
  int FillLetter(char c);
  // Filled letters are drawn plain; missing ones take blank = flag.
  void Blink(bool flag);
  // Every letter is filled or was never missing.
  bool IsComplete() const;
  const std::vector<Letter>& Letters() const { return letters_; }

 private:
  std::vector<Letter> letters_;
};

}  // namespace missing_letters
