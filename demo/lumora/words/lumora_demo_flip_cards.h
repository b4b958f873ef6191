// The demo disc's flip cards: two cards at the first level and four later, word cards paired with picture
// cards, a blue back, a turning animation and the words in three languages. The title runs at grade index 3;
// the activity takes the grade-2 deals and background there. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct FlipCardLayout {
  static constexpr std::uint16_t kActivityRecord = 1534, kGameRecord = 1537, kLanguages = 1538,
                                 kPresenterRecord = 1539, kDeals[3] = {1543, 1544, 1545};
  // The demo's own records.
  static constexpr std::uint16_t kTwoPlaces = 4400, kFourPlaces = 4401, kCardList = 4402,
                                 kFirstCard = 4405 /* 4405..4408 */, kFlip = 4410;
  static constexpr std::uint8_t kBackIndex = 23, kFaceIndex = 10, kBorderIndex = 28, kBackgroundIndex = 20;
  static constexpr std::uint8_t kPictureIndex[2] = {27, 21};
  static constexpr int kCardWidth = 90, kCardHeight = 120;
  // Top-left corners: the first level's two places, the later levels' four.
  static constexpr int kTwoX[2] = {150, 420}, kFourX[4] = {40, 150, 420, 530}, kPlaceY = 120;
};

void add_flip_card_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// The walk: the second level's four cards, a pair that is none, then both pairs, home and out.
std::pair<std::string, std::string> flip_card_tour();

}  // namespace demo::lumora
