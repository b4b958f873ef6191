/*
 * Cuts one set out of the fixed-size card records and checks words for characters the player can
 * type.
 */
#include "adventure/activities/card_file.h"

#include <cctype>

namespace vorrit {

namespace {

bool TypeableChar(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '\'' || c == ' ' || c == '/';
}

}  // namespace

bool ReadCardSet(std::span<const std::uint8_t> file, int set, CardSet& out, std::string& error) {
  // Cleared first, so a failed read leaves no words of an earlier set.
  out = {};
  if (set < 0 || (static_cast<std::size_t>(set) + 1) * kCardRecordBytes > file.size()) {
    error = "The word cards file holds no set " + std::to_string(set) + ".";
    return false;
  }
  // Word 2 of card 1 in set 2 starts at 2 * 288 + 48 + 2 * 16 = 656. The five cards fill 240 of
  // the 288 bytes; the rest is not read.
  const auto record = file.subspan(static_cast<std::size_t>(set) * kCardRecordBytes, kCardRecordBytes);
  for (std::size_t item = 0; item < out.size(); ++item) {
    for (std::size_t w = 0; w < 3; ++w) {
      // A word without its terminator stops at 15 characters.
      const auto field = record.subspan(item * kCardItemBytes + w * kCardWordBytes, kCardWordChars);
      std::string& word = out[item].word[w];
      for (std::uint8_t b : field) {
        if (b == 0) break;
        word.push_back(static_cast<char>(std::toupper(b)));
      }
    }
  }
  return true;
}

bool TypeableWord(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!TypeableChar(c)) return false;
  return true;
}

}  // namespace vorrit
