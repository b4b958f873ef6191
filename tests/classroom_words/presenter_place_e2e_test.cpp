// Where the presenter stands on the demo disc's word boards, at every level: wherever his figure is drawn,
// idle or talking, the board under it is bare, so that no instruction, word, tile, card, shelf or button a
// child must read or use is covered while he speaks.
#include "classroom/words/word_scenes.h"
#include "demo/lumora/words/lumora_demo_flip_cards.h"
#include "demo/lumora/words/lumora_demo_word_picture.h"
#include "tests/classroom/harness/presenter_place.h"

namespace {

using presenter_place::Board;
namespace lumora = demo::lumora;

class WordBoardPresenter : public testing::TestWithParam<Board> {};

TEST_P(WordBoardPresenter, HeStandsOnlyOnTheBareBoardAtEveryLevel) {
  RegisterWordScenes();
  const Board board = GetParam();
  for (int level = 0; level < board.levels; ++level) presenter_place::ExpectBareUnderHim(board, level);
}

INSTANTIATE_TEST_SUITE_P(Boards, WordBoardPresenter,
                         testing::Values(Board{"missing letters", kMissingLetterSlot, 3, lumora::kSkyIndex},
                                         Board{"general store", kGeneralStoreSlot, 3, lumora::kRoomIndex},
                                         Board{"flip cards", kFlipCardSlot, 3,
                                               lumora::FlipCardLayout::kBackgroundIndex},
                                         Board{"word picture", kWordPictureSlot, 3,
                                               lumora::WordPictureLayout::kBackgroundIndex, 21},
                                         Board{"story reader", kStoryReaderSlot, 3, lumora::kRoomIndex},
                                         Board{"letter tiles", kLetterGameSlot, 3, lumora::kSkyIndex}),
                         presenter_place::CaseName);

}  // namespace
