// The word cards' file: ten sets of five cards, each card three words of up to 15 characters (the word to
// type and its counterparts in the title's two languages).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vorrit {

inline constexpr std::size_t kCardRecordBytes = 288;
inline constexpr std::size_t kCardItemBytes = 48;
inline constexpr std::size_t kCardWordBytes = 16;
inline constexpr std::size_t kCardWordChars = 15;

struct CardWords {
  std::array<std::string, 3> word;  // 0 to type, 1 for language 0, 2 for language 1
};
using CardSet = std::array<CardWords, 5>;

// Set `set` of the file, words upper-cased. A short file or a set outside it answers false with `error` set and
// `out` left as empty words.
bool ReadCardSet(std::span<const std::uint8_t> file, int set, CardSet& out, std::string& error);

// True when every character of the word can be typed (letters, apostrophe, space, '/') and it is not empty.
bool TypeableWord(const std::string& word);

}  // namespace vorrit
