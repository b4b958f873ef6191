#include "classroom/words/word_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/flip_cards/flip_card_scene.h"

void RegisterWordScenes() {
  SetSceneMaker(kFlipCardSlot, []() -> TitleScene* { return new FlipCardScene; });
}
