// The demo disc's story reader: a story of one page, "The cat sat on the ___ .", whose pieces have sounds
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
  // The heading's baseline, below the row of the medal meter and the level buttons.
  static constexpr int kHeadingBaseline = 106;
  // The page's picture stands left of the places the presenter takes, idle (kPresenterX, kPresenterY) and
  // while he speaks (the disc's talking place); the words go on one line below all of them, across the board
  // (the page sets its text from the picture's bottom edge).
  static constexpr int kPictureX = 30, kPictureY = 122, kPictureWidth = 250, kPictureHeight = 192;
  static constexpr int kTextLeft = 20, kTextTop = kPictureY + kPictureHeight, kTextRight = 620,
                       kTextBottom = 352;
  static constexpr int kPresenterX = 530, kPresenterY = 190;
  static constexpr int kButtonWidth = 110, kButtonHeight = 36, kButtonY = 372;
  static constexpr int kButtonX[4] = {40, 170, 300, 430};
  static constexpr int kReadX = 20, kReadY = 416, kReadSize = 56;
  static constexpr int kMarkerWidth = 64;
  static constexpr std::uint8_t kMarkerIndex = 27, kMarkerReadingIndex = 30, kBoardIndex = 26;
};

void add_story_reader_data(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>& pictures);
// The walk: the first reading, a wrong word, the right one, the praise reading, home and out.
std::pair<std::string, std::string> story_reader_tour();

}  // namespace demo::lumora
