// A level chosen in the middle of play, through the hub on the real title: while the flip cards are being
// dealt, and while the story's page is being read. The old cards and the old story go (their threads with
// them), and the new level's deal and story follow.
#include <string>

#include "classroom/words/flip_cards/flip_card_game.h"
#include "classroom/words/flip_cards/flip_card_scene.h"
#include "classroom/words/story_reader/story_page.h"
#include "classroom/words/story_reader/story_reader_scene.h"
#include "classroom/words/story_reader/story_reader_thread.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/words/lumora_demo_flip_cards.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::FlipCardLayout;
using demo::lumora::TourScript;

std::string LevelButton(int level) {
  // Levels count from 0, each button one step to the right of the last; the added 28 moves the
  // click off the button's own x and y.
  return TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep * level + 28,
                           DemoLayout::kLevelY + 28);
}

TEST(LevelChange, WhileTheCardsAreDealtTheNewLevelsDealFollows) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script("flip cards, a level during the deal");
  script.sign_in_and_open_door('F', kFlipCardSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(11950, LevelButton(2));
  auto& app = run.Make(script.named("").second, 20000);
  // Set inside a check and tested after the run. Without it the test could pass on a deal that had
  // already ended before the level was clicked.
  bool wasDealing = false;
  app.checks = {
      {11900,
       [&] {
         auto* scene = dynamic_cast<FlipCardScene*>(SceneAt(kFlipCardSlot));
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         // Sampled at 11900, just before the level click at 11950. A failed ASSERT leaves only
         // this callback, so the flag would stay false and the test would still fail at the end.
         wasDealing = scene->Game()->Dealing();
       }},
      {19500,
       [&] {
         auto* scene = dynamic_cast<FlipCardScene*>(SceneAt(kFlipCardSlot));
         EXPECT_EQ(scene->Level(), 2);
         // The level number alone would not show that the cards were dealt again; the record ties
         // the deal to level 2, and the last check shows that this deal has ended.
         EXPECT_EQ(scene->Game()->DealRecord(), FlipCardLayout::kDeals[2]);
         EXPECT_EQ(scene->Game()->Cards().size(), 4u);
         EXPECT_FALSE(scene->Game()->Dealing());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(wasDealing) << "the level came after the deal: the case is not shown";
}

TEST(LevelChange, WhileThePageIsReadANewStoryOfTheNewLevelIsRead) {
  RegisterWordScenes();
  TitleRun run;
  TourScript script("story reader, a level during the reading");
  script.sign_in_and_open_door('R', kStoryReaderSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(12500, LevelButton(1));
  auto& app = run.Make(script.named("").second, 20000);
  // Kept only to compare addresses later. The old story goes with the level change, so this
  // pointer must not be followed after the click at 12500.
  const StoryPage* first = nullptr;
  app.checks = {
      {12450,
       [&] {
         auto* scene = dynamic_cast<StoryReaderScene*>(SceneAt(kStoryReaderSlot));
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         first = scene->CurrentPage();
         ASSERT_NE(first, nullptr);
         // Proves that the reading is still under way 50 before the level click, so the change
         // really interrupts it.
         EXPECT_EQ(first->Reader()->GetState(), MMCooperativeThread::kRunning);
       }},
      {19500,
       [&] {
         auto* scene = dynamic_cast<StoryReaderScene*>(SceneAt(kStoryReaderSlot));
         EXPECT_EQ(scene->Level(), 1);
         ASSERT_NE(scene->CurrentPage(), nullptr);
         EXPECT_NE(scene->CurrentPage(), first);
         // A single page means the old one was not left in the list beside the new one.
         EXPECT_EQ(scene->Pages().size(), 1u);
         EXPECT_NE(scene->CurrentPage()->PendingLine(), nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
