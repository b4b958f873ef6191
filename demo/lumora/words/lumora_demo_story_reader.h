// The demo disc's story reader: a story of one page, "The / cat sat on the ___ .", whose pieces have sounds
// of different lengths, a word list of two accepted words for the open place, three extra words, a read
// button and word buttons on little boards. Its pictures follow those already in the list; it speaks in the
// disc's own sounds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/picture_file_writer.h"
#include "datakit/script_file_writer.h"

namespace demo::lumora {

struct StoryReaderLayout {
  static constexpr std::uint16_t kActivityRecord = 2868, kPageLists = 2863, kButtonLists = 2875,
                                 kMedalTargets = 2867, kPresenterRecord = 2866, kHomeButton = 2876,
                                 kGameRecord = 2865;
  // The demo's own records.
  static constexpr std::uint16_t kPageList = 4420, kPage = 4421, kPlaceWords = 4422, kExtraWords = 4423,
                                 kButtonPlaces = 4424, kFirstWord = 4425 /* 4425..4429 */, kHint = 4430;
  static constexpr int kWords = 5;
  // Words 0 and 1 fill the open place; 2 to 4 are the extra words.
  static constexpr const char* kWordTexts[kWords] = {"mat", "rug", "hat", "sun", "dog"};
  // The lengths of the pieces' sounds (the disc's short voice and its background tone): "The", then "cat sat
  // on the".
  static constexpr int kFirstPieceMs = 500, kSecondPieceMs = 1000;
  static constexpr int kPictureX = 100, kPictureY = 60, kPictureWidth = 340, kPictureHeight = 110;
  // The page's words, left of the place where the presenter stands while he speaks; his figure, idle, stands
  // right of it.
  static constexpr int kTextLeft = 20, kTextTop = 175, kTextRight = 285, kTextBottom = 330;
  static constexpr int kPresenterX = 530, kPresenterY = 190;
  static constexpr int kButtonWidth = 110, kButtonHeight = 36, kButtonY = 360;
  static constexpr int kButtonX[4] = {40, 170, 300, 430};
  static constexpr int kReadX = 20, kReadY = 410, kReadSize = 56;
  static constexpr int kMarkerWidth = 64;
  static constexpr std::uint8_t kMarkerIndex = 27, kMarkerReadingIndex = 30, kBoardIndex = 26;
};

void add_story_reader_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// The walk: the first reading, a wrong word, the right one, the praise reading, home and out.
std::pair<std::string, std::string> story_reader_tour();

}  // namespace demo::lumora
