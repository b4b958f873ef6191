// The demo disc's frame choice: two frames, "Round" and "Square", and groups of one round and one square
// picture. The first level's two pictures lie in one pile (the square one on top), the second level scatters
// two groups, the third two groups drawn to be recoloured. Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct FrameChoiceLayout {
  static constexpr std::uint16_t kSceneRecord = 1879, kGameRecord = 1880;
  static constexpr std::uint16_t kBackgroundItem = 3986, kLevelPictureItem = 3987, kPresenterRecord = 3988,
                                 kFirstPuzzle = 3989, kSecondPuzzle = 3990, kThirdPuzzle = 3991,
                                 kPilePlaces = 3992, kScatteredPlaces = 3993, kFirstGroup = 3994,  // four
      kFirstPictureRecord = 3998,                                                                  // eight
      kFrameList = 4006, kFirstFrame = 4007, kFirstTargets = 4009;                                 // two each
  static constexpr int kPictureWidth = 60, kPictureHeight = 50;
  // The pile of the first level (the pictures' centre).
  static constexpr int kPileX = 260, kPileY = 190;
  // Frame k's box: left kFrameX + k x kFrameStep, kFrameWidth x kFrameHeight from kFrameY, below the place
  // where the presenter stands while he speaks.
  static constexpr int kFrameX = 30, kFrameStep = 260, kFrameY = 316, kFrameWidth = 230, kFrameHeight = 150;
  // A frame's places for the pictures dropped into it: three columns of two rows.
  static constexpr int kTargetX = 20, kTargetStepX = 70, kTargetY = 25, kTargetStepY = 60;
  static constexpr int kPresenterX = 550, kPresenterY = 140;
  static constexpr std::uint8_t kBackgroundIndex = 22, kFrameIndex = 28, kFrameLitIndex = 27;
  static constexpr int frame_centre_x(int k) { return kFrameX + k * kFrameStep + kFrameWidth / 2; }
  static constexpr int frame_centre_y() { return kFrameY + kFrameHeight / 2; }
};

void add_frame_choice_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// Signs a child in, opens frame choice, drops the top picture of the pile on the wrong frame, then both
// pictures on their frames, goes home and leaves.
std::pair<std::string, std::string> frame_choice_tour();

}  // namespace demo::lumora
