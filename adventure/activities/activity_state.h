// What the activity scenes keep for the run: each game's board, its deal and where the player is in it. None
// of it is saved; the progress record holds what lasts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "adventure/activities/card_file.h"
#include "adventure/world/clip_record.h"

namespace vorrit {

inline constexpr int kSuitcasePlaces = 10;
inline constexpr std::uint8_t kPlaceEmpty = 255;
inline constexpr std::uint8_t kPlaceMatched = 99;

struct SuitcaseState {
  int stage = -1;          // 0 same pictures, 1 picture and word, 2 word and translation; -1 before the first
  bool finished = false;   // the stage was played to its end (leaving early keeps the stage)
  int set = 0;             // the card set whose pictures and words are dealt
  std::array<std::uint8_t, kSuitcasePlaces> places{};
  int open_count = 0;
  int first = -1;
  int second = -1;
  std::vector<std::uint8_t> sheet;  // the set's picture sheet, 640 x 480
};

inline constexpr int kCardSets = 10;
inline constexpr int kCardsPerSet = 5;

struct CardState {
  std::array<std::int16_t, kCardSets> status{};  // 0 not chosen yet, 1 chosen, 2 finished
  int loaded_set = -1;                           // the set whose words `words` holds, -1 none yet
  CardSet words;
  int current = 0;
  bool in_play = false;
  bool chosen = false;
  std::array<bool, kCardsPerSet> done{};
  std::string typed;
  ClipRecord clip;                  // the spoken word of a card
  std::vector<std::uint8_t> sheet;  // the set's picture sheet, 640 x 480
};

inline constexpr int kClothingPieces = 6;

struct ClothingState {
  int set = 0;
  std::array<std::int8_t, kClothingPieces> figure{};  // the piece on each figure place, -1 none
  std::array<std::int8_t, kClothingPieces> pile{};    // the piece on each pile place, -1 none
};

inline constexpr int kRugs = 15;

struct RugState {
  std::array<int, kRugs> pattern{};
  int open = -1;  // the rug turned face up first, -1 none
};

struct ActivityState {
  SuitcaseState suitcases;
  CardState cards;
  ClothingState clothing;
  RugState rugs;
};

}  // namespace vorrit
