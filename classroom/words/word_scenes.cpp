#include "classroom/words/word_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/word_picture/word_picture_scene.h"

void RegisterWordScenes() {
  SetSceneMaker(kWordPictureSlot, []() -> TitleScene* { return new WordPictureScene; });
}
