// The demo disc's box quiz: a question area, two boxes at the first level and three later, four objects of
// their own colours, one question per object, a reveal with a star, and the talks in the demo's short voice.
// Its pictures follow those already in the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct BoxQuizLayout {
  static constexpr std::uint16_t kSceneRecord = 1957, kBackgroundRecord = 1956, kPresenterRecord = 1946,
                                 kQuestionLists = 2329, kLayouts = 1955;
  // The demo's own records.
  static constexpr std::uint16_t kGame = 4380, kFirstList = 4381 /* 4381..4383 */,
                                 kFirstQuestion = 4384 /* 4384..4387 */, kFirstObject = 4390 /* ..4393 */,
                                 kTwoBoxes = 4395, kThreeBoxes = 4396, kReveal = 4397, kRevealEnd = 4398,
                                 kWave = 4399;
  static constexpr int kObjects = 4;
  static constexpr std::uint8_t kFrameIndex = 28, kFrameInsideIndex = 10, kMarkIndex = 25,
                                kBackgroundIndex = 22;
  static constexpr std::uint8_t kObjectIndex[kObjects] = {21, 23, 27, 30};
  static constexpr int kFrameSize = 100, kObjectSize = 60;
  // Places of the boxes (top-left corners of the frames): the first two serve every level.
  static constexpr int kPlaceX[3] = {60, 460, 60}, kPlaceY[3] = {150, 150, 280};
  static constexpr int kAreaLeft = 180, kAreaTop = 90, kAreaRight = 440, kAreaBottom = 140;
  static constexpr int kAnswerX = 290, kAnswerY = 340;
};

void add_box_quiz_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// The walk: the question asked, a wrong box, the right one, home and out.
std::pair<std::string, std::string> box_quiz_tour();

}  // namespace demo::lumora
