// The demo disc's patterns: circles, squares and triangles in the six colour sets; a line of two slots with
// one given item and a tray of two at the first level, longer units and lines later. The carrying animation
// (record 651) sends a star along the line. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct PatternLayout {
  static constexpr std::uint16_t kActivityRecord = 3273, kGameRecord = 3274, kHintRecord = 3275,
                                 kAnimation = 651;
  static constexpr std::uint16_t kPresenterRecord = 4067, kSlotLayers = 4068, kFirstPattern = 4069,  // three
      kTrayPlaces = 4072, kCirclesSet = 4073, kShapesSet = 4074, kFirstItemRecord = 4075;            // three
  static constexpr int kItemSize = 44, kMaxSlots = 7, kTrayPlaceCount = 6;
  // The strip above the place where the presenter stands while he speaks, the tray below it.
  static constexpr int kLineX = 60, kLineStep = 75, kLineY = 130;
  static constexpr int kTrayX = 80, kTrayStep = 80, kTrayY = 380;
  static constexpr int slot_x(int k) { return kLineX + k * kLineStep; }
  static constexpr int tray_x(int i) { return kTrayX + i * kTrayStep; }
  // The walk's clicks: on the headless run the first level's tray holds a wrong item at place kWrongPlace
  // and the right one at kRightPlace.
  static constexpr int kWrongPlace = 0, kRightPlace = 1;
  static constexpr std::uint8_t kBackgroundIndex = 22, kLineIndex = 26;
};

void add_patterns_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Signs a child in, opens patterns, clicks the wrong tray item and then the right one, goes home and leaves.
std::pair<std::string, std::string> patterns_tour();

}  // namespace demo::lumora
