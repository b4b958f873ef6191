// What the letter games share: letters as capitals, a letter's row in the letter records (A is row 0), and
// the script records of the word activities read as keyed rows.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/resources/script_record.h"
#include "framework/util/mm_rect.h"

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

// A script record read as keyed rows: 10-byte rows whose first 16 bits are the key and whose value starts at
// byte 2. "The n-th key-k row" counts from 0 among the rows with key k; an absent row reads as 0, an absent
// id as 0xFFFF, an absent point as (0, 0) and an absent text as "".
class WordRows {
 public:
  static constexpr std::uint16_t kNone = 0xFFFF;
  explicit WordRows(std::uint16_t id) : record_(id, 10) {}

  int Count(int key) const;
  bool Has(int key, int n = 0) const;
  std::int16_t Short(int key, int n = 0) const;
  // A picture, sound or animation id.
  std::uint16_t Resource(int key, int n = 0) const;
  // A record id of the same file.
  std::uint16_t Record(int key, int n = 0) const;
  MMPoint Point(int key, int n = 0) const;
  const char* Text(int key, int n = 0) const;
  // The index among the key-k rows of the first one whose record id is `id`; -1 when none is.
  int IndexOfRecord(int key, std::uint16_t id) const;

 private:
  std::int32_t Row(int key, int n) const;
  MMScriptRecord record_;
};
