// What the letter games share: letters as capitals and a letter's row in the letter records (A is row 0).
#pragma once

#include <cstdint>
#include <functional>

#include "classroom/shell/records/keyed_rows.h"

namespace letters {

// The record whose n-th key-0 row is the sound of the letter 'A' + n.
constexpr std::uint16_t kLetterSoundsRecord = 3098;
constexpr int kAlphabet = 26;

// A lower-case a to z becomes its capital; every other character stays as it is.
char Capital(char c);
// The row of a letter (either case) in a per-letter record; -1 for a character that is not a letter.
int LetterRow(char c);
// The sound of a letter from record 3098; 0xFFFF for a character that is not a letter.
std::uint16_t LetterSound(char c);

}  // namespace letters

// The next value of a shuffled sequence, -1 when it has none.
using NextValue = std::function<int()>;

namespace letters {

// A capital that is not `taken`, drawn from `next` (a shuffled 0..25); after two passes without one, the
// first such capital from A; '\0' when every letter is taken.
char PickFreeLetter(const std::function<bool(char)>& taken, const NextValue& next);

}  // namespace letters
