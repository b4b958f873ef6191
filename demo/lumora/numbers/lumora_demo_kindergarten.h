// The demo disc's kindergarten sums: two boxes side by side, round items that drop into them, the sentence
// written under them and three or four answer buttons in a row. Level 0 asks additions up to 3, level 1
// subtractions up to 5, level 2 both up to 5 with four buttons. Its pictures follow those already in the
// list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/classroom/classroom_records.h"
#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct KindergartenLayout {
  // Records of the activity besides its fixed ones (3316, 3309, 1024, 1011).
  static constexpr std::uint16_t kGame = 3800, kLevelTable = 3801, kLevelFirst = 3802 /* 3802..3804 */,
                                 kFirstBox = 3805, kSecondBox = 3806, kItemList = 3807, kFirstLayouts = 3808,
                                 kSecondLayouts = 3809, kFirstLayoutFirst = 3810 /* 3810..3814 by size */,
                                 kSecondLayoutFirst = 3815 /* 3815..3819 by size */, kLabelPlaces = 3820,
                                 kAnswerButton = 3821, kThreePlaces = 3822, kFourPlaces = 3823,
                                 kPresenter = 3824, kPraiseList = 3825, kAdditionWords = 3826,
                                 kSubtractionWords = 3827, kTalks = 3828, kTalkAnimation = 3829,
                                 kSubtractionHint = 3832;
  static constexpr std::uint8_t kBoxIndex = 10, kLitBoxIndex = 30, kItemIndex = 21, kOtherItemIndex = 31,
                                kShadowIndex = 11, kButtonIndex = 26, kWrongButtonIndex = 28, kSignIndex = 23,
                                kBackgroundIndex = 22;
  static constexpr int kLargestNumber[3] = {3, 5, 5};
  static constexpr int kButtons[3] = {3, 3, 4};
  // The boxes' top-left corners; each is kBoxW x kBoxH. The presenter stands between them, idle and talking.
  static constexpr int kFirstBoxX = 40, kSecondBoxX = 390, kBoxY = 110, kBoxW = 190, kBoxH = 150;
  // Item i of a group of a box stands at (box x + kItemX + kItemStep x (i mod 3), kBoxY + kItemY + kItemStep
  // x (i / 3)).
  static constexpr int kItemX = 20, kItemY = 20, kItemStep = 55, kItemSize = 30;
  // Answer button places (kButtonW x kButtonH): three or four in a row at kButtonRowY.
  static constexpr int kButtonW = 60, kButtonH = 40, kButtonRowY = 380;
  static constexpr datakit::classroom::Point kThreeAt[3] = {
      {60, kButtonRowY}, {160, kButtonRowY}, {260, kButtonRowY}};
  static constexpr datakit::classroom::Point kFourAt[4] = {
      {40, kButtonRowY}, {130, kButtonRowY}, {220, kButtonRowY}, {310, kButtonRowY}};
  // The sentence a + b = ? on one line under the boxes and under the presenter's feet.
  static constexpr int kSentenceX = 150, kSentenceStep = 50, kSentenceY = 325;
};

// The presenter speaking for a moment (an animation of 800 ms that ends by itself), moved with the presenter.
void short_talk(datakit::ScriptRecordBuilder& record);

void add_kindergarten_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);

// A walk through the kindergarten sums: a wrong answer button, then the sum's, home and out.
std::pair<std::string, std::string> kindergarten_tour();

}  // namespace demo::lumora
