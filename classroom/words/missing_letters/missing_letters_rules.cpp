/*
 * Works on plain strings and numbers, with a space in a puzzle marking a missing place. PuzzleText
 * writes that mark; MissingLetters and WordLetters::MarkBlanks read it by position, so word and
 * puzzle must line up. Letters are compared as capitals. WordLetters then tracks each place until
 * FillLetter has filled the missing ones.
 */
#include "classroom/words/missing_letters/missing_letters_rules.h"

#include <algorithm>

namespace missing_letters {

std::string PuzzleText(int level, std::string_view word, std::string_view dataPuzzle) {
  std::string puzzle(word.substr(0, std::min(word.size(), kMaxWord)));
  if (puzzle.empty()) return puzzle;
  if (level == 0) {
    puzzle.front() = ' ';
  } else if (level == 1) {
    puzzle.back() = ' ';
  } else {
    // The data's puzzle supplies positions, not letters: "house" with "h u" gives "h use". Places
    // past its end keep the word's letter.
    for (std::size_t i = 0; i < puzzle.size(); ++i)
      if (i < dataPuzzle.size() && dataPuzzle[i] == ' ') puzzle[i] = ' ';
  }
  return puzzle;
}

std::string MissingLetters(std::string_view word, std::string_view puzzle) {
  std::string missing;
  // A letter missing twice is listed twice, so each place gets its own tile: "puppy" with " u  y"
  // gives "PPP". A space in the word itself is not a missing letter.
  for (std::size_t i = 0; i < std::min(word.size(), puzzle.size()); ++i)
    if (puzzle[i] == ' ' && word[i] != ' ') missing += letters::Capital(word[i]);
  return missing;
}

char PickExtraLetter(std::string_view missing, std::string_view extrasSoFar, const NextValue& next) {
  const auto taken = [&](char c) {
    return missing.find(c) != std::string_view::npos || extrasSoFar.find(c) != std::string_view::npos;
  };
  return letters::PickFreeLetter(taken, next);
}

int ExtraLetterCount(int tiles, int missing) {
  return std::max(tiles - missing, 0);
}

std::vector<int> TileLefts(int n, int w, int g, int cx, const std::vector<int>& slots) {
  // With n = 3, w = 40, g = 10 and cx = 320, start is 320 - 75 = 245; slots 2, 0, 1 then give the
  // left edges 335, 255, 295.
  const int start = cx - (n * (w + g)) / 2;
  std::vector<int> lefts;
  for (int i = 0; i < n; ++i) {
    // A tile without a slot, or with a negative one, takes the slot of its own index.
    const int s = i < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(i)] >= 0
                      ? slots[static_cast<std::size_t>(i)]
                      : i;
    lefts.push_back(w * s + start + g);
  }
  return lefts;
}

int HintLetterIndex(int level, int wordLength) {
  if (wordLength <= 0 || level >= 2) return -1;
  return level == 0 ? 0 : wordLength - 1;
}

WordLetters::WordLetters(std::string_view word) {
  for (const char c : word.substr(0, std::min(word.size(), kMaxWord)))
    letters_.push_back({letters::Capital(c)});
}

void WordLetters::MarkBlanks(std::string_view puzzle) {
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    Letter& letter = letters_[i];
    const bool blank = i < puzzle.size() && puzzle[i] == ' ' && letter.c != ' ';
    letter.blank = blank;
    letter.missing = blank;
    if (blank) letter.filled = false;
  }
}

int WordLetters::FillLetter(char c) {
  const char capital = letters::Capital(c);
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    Letter& letter = letters_[i];
    // Tests missing rather than blank, because Blink switches blank on and off while the place is
    // still open. One call fills one place: the three missing letters of " u  y" take three calls,
    // returning 0, 2 and 3.
    if (letter.c != capital || !letter.missing) continue;
    letter.blank = false;
    letter.missing = false;
    letter.filled = true;
    return static_cast<int>(i);
  }
  return -1;
}

void WordLetters::Blink(bool flag) {
  for (Letter& letter : letters_) {
    if (letter.filled) letter.blank = false;
    if (letter.missing) letter.blank = flag;
  }
}

bool WordLetters::IsComplete() const {
  // A word without letters counts as complete.
  return std::all_of(letters_.begin(), letters_.end(),
                     [](const Letter& l) { return l.filled || !l.missing; });
}

}  // namespace missing_letters
