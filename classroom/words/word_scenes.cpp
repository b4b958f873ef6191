#include "classroom/words/word_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/flip_cards/flip_card_scene.h"
#include "classroom/words/story_reader/story_reader_scene.h"

void RegisterWordScenes() {
  SetSceneMaker(kFlipCardSlot, []() -> TitleScene* { return new FlipCardScene; });
  SetSceneMaker(kStoryReaderSlot, []() -> TitleScene* { return new StoryReaderScene; });
}
