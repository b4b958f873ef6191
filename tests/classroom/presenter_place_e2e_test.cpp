// Where the presenter stands on the demo disc's hub, sign-in and studio boards: wherever his figure is drawn,
// idle or talking, the board under it is bare, so that no door, field, button or list a child must read or
// use is covered while he speaks.
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "tests/classroom/harness/presenter_place.h"

namespace {

using presenter_place::Board;
namespace lumora = demo::lumora;

class ShellBoardPresenter : public testing::TestWithParam<Board> {};

TEST_P(ShellBoardPresenter, HeStandsOnlyOnTheBareBoard) {
  const Board board = GetParam();
  for (int level = 0; level < board.levels; ++level) presenter_place::ExpectBareUnderHim(board, level);
}

INSTANTIATE_TEST_SUITE_P(Boards, ShellBoardPresenter,
                         testing::Values(Board{"hub", kHubSlot, 1, lumora::kSkyIndex},
                                         Board{"sign in", kSignInSlot, 1, lumora::kSkyIndex},
                                         Board{"movies", kMovieSlot, 1, lumora::kNightIndex},
                                         Board{"animation browser", kAnimationBrowserSlot, 1,
                                               lumora::kPageWhiteIndex}),
                         presenter_place::CaseName);

}  // namespace
