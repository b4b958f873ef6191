// The demo disc's letter tiles: the word CAT (the missing letters' word record) at every level, its tiles
// laid out in a row under the slots of its three places, letter pictures A to Z, the blanks of the typing
// level, a speaker, and the walk-through that plays it from the hub. Its pictures follow those already in the
// list; the letter sounds are the missing letters' record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct LetterTilesLayout {
  static constexpr std::uint16_t kSlotItems = 4290;  // three DragItem records
  static constexpr std::uint16_t kFirstWord = 4293;  // the word record of each level
  static constexpr int kTileSize = 60;
  // Tile rows of the layouts: x = kRowX + kRowStep x i on kRowY.
  static constexpr int kRowX = 60, kRowStep = 90, kRowY = 330;
  // Slot j at (kSlotX + kSlotStep x j, kSlotY), 70 x 70; a placed letter 5 pixels inside.
  static constexpr int kSlotX = 400, kSlotStep = 80, kSlotY = 140, kSlotSize = 70;
  static constexpr int kPictureX = 40, kPictureY = 110;
  static constexpr int kSpeakerX = 210, kSpeakerY = 140;
  static constexpr int kExtraLetters = 2;
  static constexpr std::uint8_t kTileIndex = 26, kSlotIndex = 10, kBlankIndex = 170;
};

void add_letter_tiles_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Sign in, open the door, a tile on the wrong slot, then C, A and T on theirs, home, leave.
std::pair<std::string, std::string> letter_tiles_tour();

}  // namespace demo::lumora
