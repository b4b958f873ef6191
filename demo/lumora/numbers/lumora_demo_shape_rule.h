// The demo disc's picture rule game: circles, squares and triangles in the six colour sets, plain or striped;
// three shapes with one near miss at the first level, up to six with random colours and stripes at the
// third. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct ShapeRuleLayout {
  static constexpr std::uint16_t kActivityRecord = 3343, kGameRecord = 3344;
  static constexpr std::uint16_t kPresenterRecord = 4011, kFirstRuleSet = 4012,  // three
      kFirstFamily = 4015,                                                       // three
      kFirstPictureRecord = 4018,  // shape s, variant v: + 2s + v
      kTalk = 4024, kTalkSet = 4025;
  static constexpr int kShapeSize = 50;
  // The first level's row of three shapes: slot i's left edge.
  static constexpr int kFirstLevelShapes = 3;
  static constexpr int row_x(int slot, int shapes) {
    return (640 - shapes * (kShapeSize + 8)) / 2 + slot * (kShapeSize + 8);
  }
  static constexpr int kRowY = 400;
  static constexpr std::uint8_t kBackgroundIndex = 22, kFrameIndex = 28;
};

void add_shape_rule_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Signs a child in, opens the picture rule game, clicks the near miss, then the shapes that follow the rule,
// goes home and leaves.
std::pair<std::string, std::string> shape_rule_tour();

}  // namespace demo::lumora
