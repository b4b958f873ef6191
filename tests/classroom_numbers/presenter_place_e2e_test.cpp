// Where the presenter stands on the demo disc's number boards, at every level: wherever his figure is drawn,
// idle or talking, the board under it is bare, so that no instruction, strip, box, button or item a child
// must read or use is covered while he speaks.
#include "classroom/numbers/number_scenes.h"
#include "demo/lumora/numbers/lumora_demo_attribute_rule.h"
#include "demo/lumora/numbers/lumora_demo_box_quiz.h"
#include "demo/lumora/numbers/lumora_demo_coins.h"
#include "demo/lumora/numbers/lumora_demo_columns.h"
#include "demo/lumora/numbers/lumora_demo_compare.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/numbers/lumora_demo_frame_choice.h"
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"
#include "demo/lumora/numbers/lumora_demo_multiplication.h"
#include "demo/lumora/numbers/lumora_demo_patterns.h"
#include "demo/lumora/numbers/lumora_demo_shape_rule.h"
#include "tests/classroom/harness/presenter_place.h"

namespace {

using presenter_place::Board;
namespace lumora = demo::lumora;

class NumberBoardPresenter : public testing::TestWithParam<Board> {};

TEST_P(NumberBoardPresenter, HeStandsOnlyOnTheBareBoardAtEveryLevel) {
  RegisterNumberScenes();
  const Board board = GetParam();
  for (int level = 0; level < board.levels; ++level) presenter_place::ExpectBareUnderHim(board, level);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, NumberBoardPresenter,
    testing::Values(
        Board{"shape rule", kShapeRuleSlot, 3, lumora::ShapeRuleLayout::kBackgroundIndex},
        Board{"attribute rule", kAttributeRuleSlot, 3, lumora::AttributeRuleLayout::kBackgroundIndex},
        Board{"patterns", kPatternSlot, 3, lumora::PatternLayout::kBackgroundIndex},
        Board{"counting", kCountingSlot, 3, lumora::CountingLayout::kBackgroundIndex},
        Board{"compare", kCompareSlot, 3, lumora::CompareLayout::kBackgroundIndex},
        Board{"kindergarten sums", kKindergartenAddSubSlot, 3, lumora::KindergartenLayout::kBackgroundIndex},
        Board{"coins", kCoinSlot, 3, lumora::CoinLayout::kBackgroundIndex},
        Board{"multiplication", kMultiplicationSlot, 3, lumora::MultiplicationLayout::kBackgroundIndex},
        Board{"box quiz", kBoxQuizSlot, 3, lumora::BoxQuizLayout::kBackgroundIndex},
        Board{"frame choice", kFrameChoiceSlot, 3, lumora::FrameChoiceLayout::kBackgroundIndex},
        Board{"columns", kAddSubSlot, 3, lumora::ColumnLayout::kBoardIndex}),
    presenter_place::CaseName);

}  // namespace
