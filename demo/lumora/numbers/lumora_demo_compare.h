// The demo disc's comparing groups: two kinds of items, two places per group at the first level and three
// later, one mixed set for the third level, and a button under each group. Its pictures follow those already
// in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct CompareLayout {
  static constexpr std::uint16_t kActivityRecord = 1308, kPresenterRecord = 1309;
  static constexpr std::uint16_t kKinds = 1310, kFirstKind = 1311, kSecondKind = 1312, kFirstPlaces = 1313,
                                 kSecondPlaces = 1314, kMixedPlaces = 1315, kGame = 1316, kFirstButton = 1317,
                                 kSecondButton = 1318, kLevelSizes = 1319, kSets = 1320, kSet = 1321,
                                 kOtherKinds = 1322, kTalk = 1323, kPraise = 1324;
  static constexpr std::uint8_t kFirstKindIndex = 21, kSecondKindIndex = 31, kButtonIndex = 27,
                                kBackgroundIndex = 22;
  static constexpr int kItemSize = 40;
  // Slot i of the first group at (kFirstX, kSlotY + kSlotStep x i); of the second at kSecondX.
  static constexpr int kFirstX = 150, kSecondX = 430, kSlotY = 110, kSlotStep = 60;
  static constexpr int kButtonY = 320, kButtonW = 80, kButtonH = 40;
};

void add_compare_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);

// A walk through comparing groups: the wrong group's button, then the right one, home and out.
std::pair<std::string, std::string> compare_tour();

}  // namespace demo::lumora
