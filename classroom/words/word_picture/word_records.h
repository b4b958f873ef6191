// Word records: one per word, with its picture, its text and spoken word in three languages, and the lists
// the activity keeps of them (the word list, the letter lists by initial, the groups of words never paired).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "classroom/words/word_picture/word_picture_rules.h"

class WordChooser;

namespace word_picture {
constexpr std::uint16_t kActivityRecord = 1269;
constexpr std::uint16_t kLetterListsRecord = 1260;
constexpr std::uint16_t kHotRectsRecord = 1224;
constexpr std::uint16_t kFrontPointRecord = 1234;
constexpr std::uint16_t kGameRecord = 1217;
constexpr std::uint16_t kPresenterRecord = 1218;
constexpr std::uint16_t kPraiseRecord = 1023;
constexpr std::uint16_t kLanguageRecord = 19;
constexpr std::uint16_t kNoSound = 0xFFFF;

// Keys of the activity record.
enum ActivityKey : int {
  kBackground = 0,
  kHoverDelay = 1,
  kTileLook = 2,
  kMedalRecord = 3,
  kSlotLists = 5,
  kSlotCount = 6,
  kDistractorCount = 7,
  kTargetCount = 8,
  kPicturePause = 9,
  kTilePause = 10,
  kTilePositionLists = 11,
  kWordList = 12,
  kPicturePositionLists = 13,
  kGroupList = 14,
  kPictureSound = 15,
  kLevelTargets = 16,
  kLevelDistractors = 17,
};
// Keys of the tile look record.
enum TileLookKey : int {
  kTilePicture = 0,
  kHoverPointer = 1,
  kHoverOffset = 2,
  kCardOffset = 6,
  kUsedTilePicture = 8,
};
// Keys of a word record (texts and sounds by TextKey and SoundKey).
constexpr int kWordPicture = 0;
}  // namespace word_picture

// The word's text in a language (empty outside 0..2), and in language 0.
std::string WordTextByLanguage(std::uint16_t word, int language);
std::string WordText(std::uint16_t word);
// The spoken word's sound id; 0xFFFF outside 0..2.
std::uint16_t WordSoundByLanguage(std::uint16_t word, int language);
std::uint16_t WordPictureId(std::uint16_t word);
bool SameInitial(std::uint16_t a, std::uint16_t b);
bool WordHasLength(std::uint16_t word, std::size_t n);
bool ListContains(std::uint16_t list, std::uint16_t word);
// False when one group list of the activity's group list holds both words.
bool MayPairWords(std::uint16_t a, std::uint16_t b);
// Two words with the word's initial from its letter list (record 1260, row initial - 'A'), none that the
// chooser's problem already uses. A word without a letter list (its initial is not A..Z) takes two unused
// words of the same initial from the chooser instead.
std::pair<std::uint16_t, std::uint16_t> PickSameInitialDistractors(WordChooser& chooser, std::uint16_t word);
// The same, with another rule for the words already taken.
std::pair<std::uint16_t, std::uint16_t> PickSameInitialDistractors(
    WordChooser& chooser, std::uint16_t word, const std::function<bool(std::uint16_t)>& used);
