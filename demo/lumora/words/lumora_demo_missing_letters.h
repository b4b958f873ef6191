// The demo disc's missing letters: the word CAT with its picture at every level (first letter, last letter,
// and A and T left blank), a row of letter tiles under it, the letter sounds of the letter games, and the
// walk-through that plays it from the hub. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"
#include "demo/lumora/common/lumora_demo_drawing.h"

namespace demo::lumora {

struct MissingLettersLayout {
  // The word records of the demo's words (shared with the letter tiles).
  static constexpr std::uint16_t kCatWord = 4280;
  static constexpr int kPictureX = 60, kPictureY = 110, kPictureW = 160, kPictureH = 120;
  static constexpr int kWordX = 480, kWordY = 200;  // the written word's centre on its baseline
  static constexpr int kTileW = 50, kTileH = 60, kTileGap = 10;
  static constexpr int kRowCentreX = 330, kRowY = 320;
  static constexpr int kPresenterX = 291, kPresenterY = 193;
  // Tiles per level: the missing letters and the extra ones.
  static constexpr int kTiles[3] = {3, 3, 4};
  static constexpr std::uint8_t kTileIndex = 26, kUsedTileIndex = 160, kUsedLetterIndex = 100;
  static constexpr std::uint8_t kLetterIndex = 11, kBlankIndex = 170, kShadowIndex = 120, kLightIndex = 10;
};

// A cat's face on a card (kPictureW x kPictureH): the word's picture; with a smile for the praise.
Canvas cat_card(bool smiling);

// Record 3098, the sounds of the letters A to Z, which every letter game reads.
void add_letter_sounds(datakit::ScriptFileWriter& script);
// The words' title strings (appended to record 0), word records, pictures and the activity's records.
void add_missing_letters_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Sign in, open the door, one wrong tile, the right one, home, leave.
std::pair<std::string, std::string> missing_letters_tour();

}  // namespace demo::lumora
