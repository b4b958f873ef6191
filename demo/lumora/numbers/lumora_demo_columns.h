// The demo disc's column sums: digits drawn in one colour on a three-place board, numbered answer buttons
// under it, a figure beside it. The first level has one problem (3 + 4), the second the sums and differences
// with a carry and a borrow, the third a three-digit difference and three addends. Its pictures follow those
// already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct ColumnLayout {
  static constexpr std::uint16_t kSceneRecord = 2350, kPresenterRecord = 2351, kColumnTalk = 2352,
                                 kRowGlyphs = 2356, kSigns = 2378, kDigitGlyphs = 2380, kCrossOut = 2381,
                                 kGame = 2383, kCarryTalk = 2384, kThreeButtons = 2385, kFourButtons = 2386,
                                 kButtonPictures = 2387, kWrongPictures = 2388, kLeadingZero = 2349,
                                 kFirstLevel = 2582, kSecondLevel = 2623, kThirdLevel = 2664;
  static constexpr std::uint16_t kBackground = 4120, kFigureAfter = 4121, kFigureAtEnter = 4122,
                                 kColourScheme = 4123, kFirstGlyph = 4124 /* 4124..4133, by digit */;
  static constexpr std::uint16_t kThreePlusFour = 4140, kCarrySum = 4141, kBorrowDifference = 4142,
                                 kTwoColumnSum = 4143, kLeadingZeroDifference = 4144,
                                 kThreeDigitDifference = 4145, kThreeAddends = 4146;
  static constexpr std::uint16_t kPromptAnimation = 4150, kWipeAnimation = 4151, kWriteAnimation = 4152;
  static constexpr std::uint16_t kWipeRecord = 2353, kWriteRecord = 2354;
  static constexpr std::uint8_t kBoardIndex = 21, kDigitIndex = 10, kHighlightIndex = 27, kButtonIndex = 26,
                                kWrongIndex = 100;
  // Place p (0 hundreds .. 2 ones) at x = kPlaceX + kPlaceStep x p; glyph row r at y = kRowZeroY - kRowStep x
  // r for r >= 1, the answer row at kRowZeroY.
  static constexpr int kPlaceX = 150, kPlaceStep = 40, kRowZeroY = 250, kRowStep = 45, kLineY = 240;
  static constexpr int kDigitW = 30, kDigitH = 40, kCarryW = 16, kCarryH = 20;
  static constexpr int kButtonY = 380, kButtonW = 60, kButtonH = 44;
  static constexpr int kThreeButtonX = 180, kFourButtonX = 140, kButtonStep = 80;
};

void add_column_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
std::pair<std::string, std::string> column_tour();

}  // namespace demo::lumora
