// The demo disc's attribute rule game: objects of seven figures, small or big, plain or dotted, in the six
// colour sets; twelve places in two rows, and the boxes "Rule A", "Both" and "Rule B" below them (the first
// level uses the first, the second the outer two, the third all three). Its pictures follow those already in
// the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct AttributeRuleLayout {
  static constexpr std::uint16_t kSceneRecord = 1722, kGameRecord = 1723, kObjectPictures = 1712,
                                 kRuleWords = 1730;
  static constexpr std::uint16_t kBackgroundItem = 4026, kPresenterRecord = 4027,
                                 kFirstLevel = 4028,  // three
      kBoxPictureItem = 4031, kFirstBox = 4032,       // three
      kFirstTargets = 4035,                           // three
      kPhrases = 4038, kFirstPictureRecord = 4039;    // 28
  static constexpr int kObjectSize = 40;
  // Place i: column i % 6, row i / 6.
  static constexpr int kPlaceX = 60, kPlaceStepX = 80, kPlaceY = 84, kPlaceStepY = 44;
  static constexpr int place_x(int i) { return kPlaceX + (i % 6) * kPlaceStepX; }
  static constexpr int place_y(int i) { return kPlaceY + (i / 6) * kPlaceStepY; }
  // Box rows: "Rule A" on the left, "Rule B" on the right, "Both" between them; all below the place where the
  // presenter stands while he speaks, and left of the home button.
  static constexpr int kBoxY = 320, kBoxWidth = 172, kBoxHeight = 150;
  static constexpr int kBoxX[3] = {12, 384, 198};
  // A box's places for the objects dropped into it: four columns of three rows.
  static constexpr int kTargetStepX = 41, kTargetStepY = 42;
  // The walk's clicks: on the headless run the first level's rule is not followed by the object at place
  // kStray and is followed by those at kMembers.
  static constexpr int kStray = 0;
  static constexpr int kMembers[] = {3, 10, 7, 5, 9, 11, 2};
  static constexpr std::uint8_t kBackgroundIndex = 22, kBoxIndex = 28, kBoxLitIndex = 27;
};

void add_attribute_rule_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Signs a child in, opens the attribute rule game, drops an object that does not follow the rule on the box,
// then every one that does, goes home and leaves.
std::pair<std::string, std::string> attribute_rule_tour();

}  // namespace demo::lumora
