/*
 * Fills the number activities' slots in the scene table with makers. Registering builds no scene:
 * a maker allocates a new one each time it is called and returns it as a bare TitleScene pointer,
 * leaving its lifetime to the caller. Registration therefore has to come before the table is asked
 * for one of these scenes.
 */
#include "classroom/numbers/number_scenes.h"

#include "classroom/numbers/attribute_rule/attribute_rule_scene.h"
#include "classroom/numbers/box_quiz/box_quiz_scene.h"
#include "classroom/numbers/coins/coin_scene.h"
#include "classroom/numbers/columns/add_sub_scene.h"
#include "classroom/numbers/compare/compare_scene.h"
#include "classroom/numbers/counting/counting_scene.h"
#include "classroom/numbers/kindergarten/kindergarten_scene.h"
#include "classroom/numbers/frames/frame_choice_scene.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "classroom/numbers/shape_rule/shape_rule_scene.h"
#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"

void RegisterNumberScenes() {
  // The spelled-out return type makes each lambda yield the common base pointer; without it the
  // types would differ from slot to slot.
  SetSceneMaker(kAttributeRuleSlot, []() -> TitleScene* { return new AttributeRuleScene; });
  SetSceneMaker(kBoxQuizSlot, []() -> TitleScene* { return new BoxQuizScene; });
  SetSceneMaker(kAddSubSlot, []() -> TitleScene* { return new AddSubScene; });
  SetSceneMaker(kCoinSlot, []() -> TitleScene* { return new CoinScene; });
  SetSceneMaker(kCompareSlot, []() -> TitleScene* { return new CompareScene; });
  SetSceneMaker(kCountingSlot, []() -> TitleScene* { return new CountingScene; });
  SetSceneMaker(kKindergartenAddSubSlot, []() -> TitleScene* { return new KindergartenAddSubScene; });
  SetSceneMaker(kFrameChoiceSlot, []() -> TitleScene* { return new FrameChoiceScene; });
  SetSceneMaker(kMultiplicationSlot, []() -> TitleScene* { return new MultiplicationScene; });
  SetSceneMaker(kPatternSlot, []() -> TitleScene* { return new PatternScene; });
  SetSceneMaker(kShapeRuleSlot, []() -> TitleScene* { return new ShapeRuleScene; });
}
