// The demo disc's counting game: one kind of object, number buttons in a row whose places are the same at
// every level, and twenty places for objects on a grid. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct CountingLayout {
  static constexpr std::uint16_t kSceneRecord = 1941;
  // Records of the game besides its own: background, button sets, places, sets, medal, sounds, arrangements.
  static constexpr std::uint16_t kBackground = 1960, kSmallSet = 1961, kLargeSet = 1962, kButtonPlaces = 1963,
                                 kPlaces = 1964, kObjectSets = 1965, kObjectSet = 1966, kMedal = 1967,
                                 kNumberSounds = 1968, kGame = 1969,
                                 kArrangementFirst = 1970 /* 1970..1977 */, kQuestionPhrases = 3830,
                                 kHintAnimation = 3831;
  static constexpr std::uint8_t kButtonIndex = 27, kWrongIndex = 24, kObjectIndex = 21, kBackgroundIndex = 22;
  static constexpr int kButtonSize = 36, kObjectSize = 30;
  // Button j of the row stands at (kButtonX + kButtonStep x j, kButtonY), below the objects and the
  // presenter.
  static constexpr int kButtonX = 40, kButtonStep = 38, kButtonY = 420;
  // Place p stands at (kPlaceX + kPlaceStep x (p mod 5), kPlaceY + kPlaceStep x (p / 5)): all left of where
  // the presenter stands while he speaks.
  static constexpr int kPlaceX = 70, kPlaceY = 110, kPlaceStep = 45;
};

void add_counting_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);

// A walk through the counting game: a wrong number, then the right one, home and out.
std::pair<std::string, std::string> counting_tour();

}  // namespace demo::lumora
