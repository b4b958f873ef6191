// The demo disc's multiplication drill: one problem per level, 2 x 3, three answer buttons (the product, the
// sum and one distractor of 1..9), short build delays, and pictures whose colours tell the board's parts
// apart. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/classroom/classroom_records.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct MultiplicationLayout {
  // Records of the drill besides its own fixed ones.
  static constexpr std::uint16_t kGridList = 1990, kLevelTable = 1991, kLevelProblems = 1992, kLayout = 1993,
                                 kOffsetsFirst = 1994 /* 1994..1998 by b */, kRowsOfTwo = 1989;
  static constexpr std::uint8_t kButtonIndex = 27, kCellIndex = 21, kItemIndex = 31, kBackgroundIndex = 22,
                                kMarkedIndex = 33;
  static constexpr int kButtonW = 60, kButtonH = 40;
  // The buttons' places (their order on screen is shuffled per problem), below the place where the presenter
  // stands while he speaks; the rows of the array above it.
  static constexpr datakit::classroom::Point kButtonAt[3] = {{150, 330}, {290, 330}, {430, 330}};
  static constexpr datakit::classroom::Point kFirstRow{200, 95}, kSecondRow{200, 145};
  // The first column stands kFirstColumn right of its row's point, each next one kColumnStep further.
  static constexpr int kFirstColumn = 60, kColumnStep = 45, kCellSize = 40;
};

void add_multiplication_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);

// A walk through the multiplication drill: 5 for 2 x 3, then 6, home and out.
std::pair<std::string, std::string> multiplication_tour();

}  // namespace demo::lumora
