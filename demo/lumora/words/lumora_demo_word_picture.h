// The demo disc's word and picture: twelve words in three languages, three picture places each over a drop
// slot, tile places per level, the letter lists by initial, and the language panel with its announcements.
// Its pictures follow those already in the list; its texts are title strings of its own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct WordPictureLayout {
  static constexpr std::uint16_t kFirstWord = 4180;  // 12 word records
  static constexpr int kWordCount = 12;
  static constexpr std::uint16_t kTileLook = 4192, kMedal = 4193, kSlotLists = 4194, kFirstLevelSlots = 4195,
                                 kFirstSlot = 4198, kTileLists = 4201, kFirstLevelTiles = 4202,
                                 kWordList = 4205, kPictureLists = 4206, kFirstLevelPictures = 4207,
                                 kGroupList = 4210, kGroup = 4211, kEmptyList = 4213, kFirstLetterList = 4214,
                                 kFirstLanguageButton = 4221, kFirstSlotTargets = 4224, kAlternateHome = 8,
                                 kLanguagePanel = 12, kLanguageAnnouncements = 19;
  // The title strings of the words: 3 per word, by language.
  static constexpr int kFirstString = 700;
  // Picture places (top-left of a 120 x 90 picture); a placed tile goes 100 px below the place's top. The
  // place where the presenter stands while he speaks lies between the second and the third.
  static constexpr int kPictureW = 120, kPictureH = 90;
  static constexpr int kPlaceX[3] = {25, 160, 400};
  static constexpr int kPlaceY = 100;
  static constexpr int kPlacedDrop = 100, kPlacedInset = 5;
  static constexpr int kTileW = 110, kTileH = 40;
  // Tile places of the first and third levels (two tiles) and of the second (six).
  static constexpr int kPairTileX[2] = {140, 330};
  static constexpr int kPairTileY = 320;
  static constexpr int kSixTileX = 40, kSixTileStepX = 150, kSixTileY = 320, kSixTileStepY = 55;
  static constexpr int kLanguageX = 100, kLanguageY = 22, kLanguageStep = 70, kLanguageW = 60,
                       kLanguageH = 44;
  static constexpr int kPresenterX = 545, kPresenterY = 140;
  static constexpr std::uint8_t kBackgroundIndex = 22, kFloorIndex = 21, kTileIndex = 26,
                                kUsedTileIndex = 128, kSlotIndex = 28;
};

// The language-0 text of the demo's word n.
std::string word_picture_word(int n);
void add_word_picture_strings(std::vector<std::string>& strings);
void add_word_picture_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Signs a child in, opens word and picture, switches the language there and back, drops a tile on the wrong
// picture and then the right one, goes home and leaves.
std::pair<std::string, std::string> word_picture_tour();

}  // namespace demo::lumora
