#include "classroom/numbers/number_scenes.h"

#include "classroom/numbers/coins/coin_scene.h"
#include "classroom/numbers/columns/add_sub_scene.h"
#include "classroom/numbers/compare/compare_scene.h"
#include "classroom/numbers/counting/counting_scene.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"

void RegisterNumberScenes() {
  SetSceneMaker(kAddSubSlot, []() -> TitleScene* { return new AddSubScene; });
  SetSceneMaker(kCoinSlot, []() -> TitleScene* { return new CoinScene; });
  SetSceneMaker(kCompareSlot, []() -> TitleScene* { return new CompareScene; });
  SetSceneMaker(kCountingSlot, []() -> TitleScene* { return new CountingScene; });
  SetSceneMaker(kMultiplicationSlot, []() -> TitleScene* { return new MultiplicationScene; });
}
