// Letter tiles on the real title, headless, through the hub: the walk-through signs a child in, opens the
// door of slot 19 and carries C, A and T to their slots (one tile on a wrong slot first, or not); a child
// signed in at the third level types the letters instead. The child's progress file then holds the counts on
// group 3.
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/letter_tiles/letter_game_scene.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/words/lumora_demo_letter_tiles.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using demo::lumora::LetterTilesLayout;
using L = LetterTilesLayout;

MMPoint RowPlace(int place) {
  return {static_cast<std::int16_t>(L::kRowX + L::kRowStep * place), static_cast<std::int16_t>(L::kRowY)};
}

struct DragCase {
  const char* name;
  int level;
  bool wrongFirst;
  const char* expected;
};

class LetterTilesWalk : public testing::TestWithParam<DragCase> {};

TEST_P(LetterTilesWalk, EveryLetterCarriedToItsSlotSpellsTheWordOnGroupThree) {
  const DragCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  std::string script = demo::lumora::letter_tiles_tour().second;
  // Without the wrong drop, the walk clicks the speaker first: the word is said again, the problem goes on.
  if (!c.wrongFirst)
    script = title_script::Edit(
        script, {"picks up A first", "wrong, it"},
        {"15400 click " + std::to_string(L::kSpeakerX + 30) + " " + std::to_string(L::kSpeakerY + 25)});
  if (c.level == 1) {
    // Signed in at the second level.
    constexpr int kLevel2X = DemoLayout::kLevelX + DemoLayout::kLevelStep + 28,
                  kLevelY = DemoLayout::kLevelY + 28;
    script = title_script::Edit(script, {},
                                {"5700 click " + std::to_string(kLevel2X) + " " + std::to_string(kLevelY)});
  }
  auto& app = run.Make(script, 40000);
  LetterGameScene* scene = nullptr;
  app.checks = {
      {15300,
       [&] {
         scene = TheLetterGameScene;
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), SceneTable[kLetterGameSlot]);
         EXPECT_EQ(scene->Text(), "CAT");
         EXPECT_EQ(scene->Level(), c.level);
         // The second level adds two letters that are not in the word, the last unlike the one before.
         ASSERT_EQ(scene->Tiles().size(), c.level == 1 ? 5u : 3u);
         int extraPlace = 3;
         for (LetterGameTile* tile : scene->Tiles()) {
           if (!tile->IsExtra()) continue;
           EXPECT_EQ(std::string("CAT").find(tile->Letter()), std::string::npos);
           tile->MoveTo(RowPlace(extraPlace++));
         }
         if (c.level == 1) {
           EXPECT_NE(scene->Tiles()[3]->Letter(), scene->Tiles()[4]->Letter());
         }
         ASSERT_EQ(scene->Slots().size(), 3u);
         // Shuffled: never C, A, T from left to right.
         std::vector<const LetterGameTile*> byX(scene->Tiles().begin(), scene->Tiles().begin() + 3);
         std::sort(byX.begin(), byX.end(),
                   [](auto* a, auto* b) { return a->Position().x < b->Position().x; });
         EXPECT_NE(std::string() + byX[0]->Letter() + byX[1]->Letter() + byX[2]->Letter(), "CAT");
         // The walk picks A, T and C at places 0, 1 and 2: whatever the deal, put them there.
         for (LetterGameTile* tile : scene->Tiles())
           if (!tile->IsExtra())
             tile->MoveTo(RowPlace(tile->Letter() == 'A' ? 0 : tile->Letter() == 'T' ? 1 : 2));
       }},
      {15450,
       [&] {
         ASSERT_NE(scene, nullptr);
         if (c.wrongFirst) return;
         EXPECT_NE(scene->GetPresenter()->IsBusy(), 0) << "the speaker says the word";
         EXPECT_EQ(scene->Tiles().size(), c.level == 1 ? 5u : 3u);
         EXPECT_EQ(scene->CurrentWord(), scene->Game()->Word());
         EXPECT_EQ(CurrentProgress->GetRight(LetterGameScene::kProgressGroup, c.level), 0);
       }},
      {15700,
       [&] {
         ASSERT_NE(scene, nullptr);
         if (!c.wrongFirst) return;
         ASSERT_NE(scene->HeldTile(), nullptr);
         EXPECT_EQ(scene->HeldTile()->Letter(), 'A');
         EXPECT_TRUE(scene->HeldTile()->Picture()->IsHidden());
         EXPECT_FALSE(scene->PutBackArea()->GetArtist()->IsHidden())
             << "carried: a click elsewhere puts it back";
       }},
      {16200,
       [&] {
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(CurrentProgress->GetWrong(LetterGameScene::kProgressGroup, c.level), c.wrongFirst ? 1 : 0);
         EXPECT_EQ(scene->HeldTile(), nullptr);
         EXPECT_FALSE(scene->Slots()[0]->IsFilled());
         // Back in the row, the put-back area hidden again.
         EXPECT_FALSE(scene->Tiles()[0]->Picture()->IsHidden());
         EXPECT_TRUE(scene->PutBackArea()->GetArtist()->IsHidden());
       }},
      {19200,
       [&] {
         ASSERT_NE(scene, nullptr);
         for (const LetterGameSlot* slot : scene->Slots()) EXPECT_TRUE(slot->IsFilled());
         // The extra letters are gone for the praise.
         for (const LetterGameTile* tile : scene->Tiles())
           EXPECT_EQ(tile->Picture()->IsHidden() != 0, tile->IsExtra());
         // The placed letters show in the slots, above the slots' pictures.
         for (int j = 0; j < 3; ++j)
           EXPECT_EQ(run.PixelAt(L::kSlotX + L::kSlotStep * j + 10, L::kSlotY + 10), L::kTileIndex) << j;
       }},
      {25500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(TheLetterGameScene, nullptr);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "T.DAT", LetterGameScene::kProgressGroup, c.level),
                   c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, LetterTilesWalk,
                         testing::Values(DragCase{"RightSlots", 0, false, "3,0,0,1"},
                                         DragCase{"WrongSlotFirst", 0, true, "3,1,0,1"},
                                         DragCase{"SecondLevelWithExtraLetters", 1, false, "3,0,0,1"}),
                         [](const testing::TestParamInfo<DragCase>& info) {
                           return std::string(info.param.name);
                         });

struct TypeCase {
  const char* name;
  std::vector<std::string> typed;
  const char* expected;
};

class LetterTilesTyping : public testing::TestWithParam<TypeCase> {};

TEST_P(LetterTilesTyping, AtTheThirdLevelTheLettersAreTypedInOrder) {
  const TypeCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  // The walk's road with the child signed in at the third level, and typing in place of the tiles.
  constexpr int kLevel3X = DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28,
                kLevelY = DemoLayout::kLevelY + 28;
  std::vector<std::string> added = {"5700 click " + std::to_string(kLevel3X) + " " + std::to_string(kLevelY)};
  int at = 15000;
  for (const std::string& text : c.typed)
    added.push_back(std::to_string(at += 400) + " text \"" + text + "\"");
  std::string script = demo::lumora::letter_tiles_tour().second;
  script = title_script::Edit(script, {"picks up", "drops", "right", "wrong"}, added);
  auto& app = run.Make(script, 40000);
  LetterGameScene* scene = nullptr;
  app.checks = {
      {14900,
       [&] {
         scene = TheLetterGameScene;
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->Level(), 2);
         EXPECT_TRUE(scene->Tiles().empty());
         ASSERT_EQ(scene->LetterPictures().size(), 3u);
         for (const MMArtistApplicator* letter : scene->LetterPictures())
           EXPECT_TRUE(letter->GetArtist()->IsHidden());
         EXPECT_TRUE(scene->IsAccepting());
       }},
      {19000,
       [&] {
         ASSERT_NE(scene, nullptr);
         for (const MMArtistApplicator* letter : scene->LetterPictures())
           EXPECT_FALSE(letter->GetArtist()->IsHidden());
       }},
      {25500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "T.DAT", LetterGameScene::kProgressGroup, 2),
                   c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, LetterTilesTyping,
    testing::Values(
        TypeCase{"InOrder", {"c", "a", "t"}, "3,0,0,1"},
        TypeCase{"AWrongLetterFirst", {"x", "c", "a", "t"}, "3,1,0,1"},
        // A later letter before the earlier ones is wrong; a key that is not a letter is not judged.
        TypeCase{"LaterLetterAndNonLetter", {"t", "1", "C", "A", "T"}, "3,1,0,1"}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

}  // namespace
