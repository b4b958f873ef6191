/*
 * Maps characters to rows of the per-letter records and draws free letters. LetterRow goes through
 * Capital, so both cases share a row.
 */
#include "classroom/words/letters/letters.h"

#include "classroom/shell/records/keyed_rows.h"

namespace letters {

char Capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int LetterRow(char c) {
  const char capital = Capital(c);
  return capital >= 'A' && capital <= 'Z' ? capital - 'A' : -1;
}

std::uint16_t LetterSound(char c) {
  const int row = LetterRow(c);
  return row >= 0 ? KeyedRows(kLetterSoundsRecord).Resource(0, row) : kNoId;
}

char PickFreeLetter(const std::function<bool(char)>& taken, const NextValue& next) {
  // At most 52 draws; an out-of-range value uses one up too, so a sequence that keeps giving -1
  // still ends in the scan from A.
  for (int tries = 2 * kAlphabet; tries > 0; --tries) {
    const int n = next();
    if (n < 0 || n >= kAlphabet) continue;
    const char c = static_cast<char>('A' + n);
    if (!taken(c)) return c;
  }
  for (char c = 'A'; c <= 'Z'; ++c)
    if (!taken(c)) return c;
  return '\0';
}

}  // namespace letters
