// The rules of the letter tiles game that need no screen: the layout chosen by word length, the letters of
// the tiles (with the extra letters of level 1), the shuffle that never spells the word from left to right,
// the judging of a drop and of a typed letter, and the spelling said in the praise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/words/letters/letters.h"

namespace letter_tiles {

constexpr std::uint16_t kNoLayout = 0xFFFF;

// Level 0: 1548 for 3-letter words, 1549 for others; level 1: 1550 for 4-letter words, 1551 for others; none
// at level 2, where the letters are typed.
std::uint16_t ChooseLayout(int level, std::size_t length);

struct TileLetter {
  char letter;
  bool extra;
};

// The tiles of a layout of `rows` points: the word's letters in order (as many as have a row), then at level
// 1 `extras` extra letters while rows are left. An extra letter is never a letter of the word, and the last
// one differs from the one before it.
std::vector<TileLetter> TileLetters(int level, std::string_view word, int rows, int extras,
                                    const NextValue& next);
// One extra letter from `next` (a shuffled 0..25): not in the word and, when `last`, not `before`; after two
// passes without one, the first such capital from A; '\0' when there is none.
char PickExtraLetter(std::string_view word, char before, bool last, const NextValue& next);
// The places of the word's letters that get a slot: one per letter that has a tile.
int SlotCount(const std::vector<TileLetter>& tiles);

// Whether the tiles, taken in list order, are not in increasing x order (some x is smaller than the one
// before): only then does the shuffle keep them.
bool ShuffleAccepted(const std::vector<int>& xs);
// The layout point of each tile: permutations from `permutation` until one is accepted; a layout that never
// passes (fewer than two points, or all on one x) keeps the last one tried.
std::vector<int> ShufflePlaces(const std::vector<int>& pointXs,
                               const std::function<std::vector<int>()>& permutation);

// A drop of a carried letter on a slot: right only on an empty slot of the same letter.
bool DropIsRight(bool slotFilled, char slotLetter, char carried);

enum class Typed { Right, Wrong, Ignored };
// A typed character at level 2 with `shown` letters of the word already written: the next letter in either
// case is right, another letter wrong; what is not a letter (or comes after the word is whole) is not judged.
Typed TypeOutcome(std::string_view word, int shown, char typed);

// The rows of record 3098 said in the praise, one per letter of the word (-1 for a character that is not a
// letter).
std::vector<int> SpellingRows(std::string_view word);

}  // namespace letter_tiles
