/*
 * Fills six slots of the scene table with makers, small functions that build a word activity's
 * scene when they are called.
 */
#include "classroom/words/word_scenes.h"

#include "classroom/shell/scenes/scene_makers.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/flip_cards/flip_card_scene.h"
#include "classroom/words/general_store/general_store_scene.h"
#include "classroom/words/letter_tiles/letter_game_scene.h"
#include "classroom/words/missing_letters/missing_letter_scene.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/word_picture/word_picture_scene.h"

void RegisterWordScenes() {
  // The stated return type turns the new scene into a TitleScene pointer, so the makers share one
  // signature. Registering builds no scene; each call of a maker returns a new object and keeps no
  // pointer to it.
  SetSceneMaker(kFlipCardSlot, []() -> TitleScene* { return new FlipCardScene; });
  SetSceneMaker(kGeneralStoreSlot, []() -> TitleScene* { return new GeneralStoreScene; });
  SetSceneMaker(kLetterGameSlot, []() -> TitleScene* { return new LetterGameScene; });
  SetSceneMaker(kMissingLetterSlot, []() -> TitleScene* { return new MissingLetterScene; });
  SetSceneMaker(kStoryReaderSlot, []() -> TitleScene* { return new StoryReaderScene; });
  SetSceneMaker(kWordPictureSlot, []() -> TitleScene* { return new WordPictureScene; });
}
