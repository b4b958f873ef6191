// The demo disc's general store: one item, "AB", on every level's list, a keyboard of 26 letter buttons, the
// letters' sounds, a label over the name, and the walk-through that plays it from the hub. Its pictures
// follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct GeneralStoreLayout {
  static constexpr std::uint16_t kItemLists = 4300;  // three, one per level
  static constexpr std::uint16_t kItem = 4303;
  static constexpr std::uint16_t kWordLayout = 4304;
  static constexpr std::uint16_t kLabels = 4305;
  // Button i (A + i) at (kButtonX + kButtonStep x (i % 13), kButtonY + kButtonStep x (i / 13)), 40 x 40.
  static constexpr int kButtonX = 20, kButtonY = 318, kButtonStep = 42, kButtonSize = 40;
  static constexpr int kItemX = 60, kItemY = 120;
  static constexpr int kLabelX = 400, kLabelY = 140, kLabelW = 200, kLabelH = 70;
  static constexpr int kLetterY = kLabelY + 12;
  static constexpr std::uint8_t kLitIndex = 26, kDimIndex = 160, kLabelIndex = 27;
};

constexpr std::pair<int, int> store_button_centre(char letter) {
  using L = GeneralStoreLayout;
  const int i = letter - 'A';
  return {L::kButtonX + L::kButtonStep * (i % 13) + L::kButtonSize / 2,
          L::kButtonY + L::kButtonStep * (i / 13) + L::kButtonSize / 2};
}

void add_general_store_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Sign in, open the door, a wrong letter, then A and B, home, leave.
std::pair<std::string, std::string> general_store_tour();

}  // namespace demo::lumora
