// Missing letters on the real title, headless, through the hub: the walk-through signs a child in, opens the
// door of slot 3, skips the question, clicks the tiles (a wrong one first, or only the right one), goes home
// and leaves; the child's progress file then holds the counts on group 3.
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/missing_letters/missing_letter_scene.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/words/lumora_demo_missing_letters.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::MissingLettersLayout;
using L = MissingLettersLayout;

// The left edge of the tile the walk clicks for a slot of the row.
constexpr int SlotLeft(int slot) {
  return L::kRowCentreX - 80 + L::kTileW * slot;
}

// Moves a tile to a slot of the row, its click area with it.
void PutTile(MissingLetterScene* scene, int index, int slot) {
  MissingLetterTile* tile = scene->Tiles()[static_cast<std::size_t>(index)];
  tile->MoveTo({static_cast<std::int16_t>(SlotLeft(slot)), L::kRowY});
  tile->SetCommand(new EventCommand(scene, missing_letters::kTileClicked, static_cast<std::int16_t>(index)));
}

struct WalkCase {
  const char* name;
  bool wrongFirst;
  const char* expected;
};

class MissingLettersWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(MissingLettersWalk, TheRightTileFillsTheWordAndIsCountedOnGroupThree) {
  const WalkCase c = GetParam();
  RegisterWordScenes();
  TitleRun run;
  const std::string tour = demo::lumora::missing_letters_tour().second;
  // The wrong-first walk clicks the greyed tile once more, which counts nothing.
  const std::string script =
      c.wrongFirst
          ? title_script::Edit(tour, {}, {"13300 click " + std::to_string(SlotLeft(1) + 25) + " 350"})
          : title_script::Edit(tour, {"wrong"});
  auto& app = run.Make(script, 40000);
  MissingLetterScene* scene = nullptr;
  app.checks = {
      {12700,
       [&] {
         scene = TheMissingLetterScene;
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), SceneTable[kMissingLetterSlot]);
         // Level 0: CAT with its first letter blank, shown at once after the skip; three tiles.
         ASSERT_NE(scene->Display(), nullptr);
         const auto& letters = scene->Display()->Model().Letters();
         ASSERT_EQ(letters.size(), 3u);
         EXPECT_EQ(std::string() + letters[0].c + letters[1].c + letters[2].c, "CAT");
         EXPECT_TRUE(letters[0].missing && letters[0].blank);
         EXPECT_FALSE(letters[1].missing || letters[2].missing);
         // Laid out in the bundled font: centred on the word's point, each letter after the one before.
         const auto& artists = scene->Display()->Artists();
         ASSERT_EQ(artists.size(), 3u);
         int width = 0;
         for (LetterArtist* artist : artists) {
           const MMRect box = artist->MeasuredBox();
           EXPECT_GT(box.right - box.left, 0);
           width += box.right - box.left;
           EXPECT_EQ(artist->GetPosition().y, L::kWordY);
         }
         EXPECT_EQ(artists[0]->GetPosition().x + artists[0]->MeasuredBox().left, L::kWordX - width / 2);
         for (std::size_t i = 1; i < artists.size(); ++i)
           EXPECT_EQ(artists[i]->GetPosition().x + artists[i]->MeasuredBox().left,
                     artists[i - 1]->GetPosition().x + artists[i - 1]->MeasuredBox().right);
         ASSERT_EQ(scene->Tiles().size(), 3u);
         int right = -1;
         int wrong = -1;
         for (int i = 0; i < 3; ++i) {
           const MissingLetterTile* tile = scene->Tiles()[static_cast<std::size_t>(i)];
           EXPECT_FALSE(tile->IsHidden()) << "the skip shows every tile";
           if (tile->BelongsToWord()) {
             EXPECT_EQ(tile->Letter(), 'C');
             right = i;
           } else {
             EXPECT_NE(tile->Letter(), 'C');
             wrong = i;
           }
         }
         ASSERT_GE(right, 0);
         ASSERT_GE(wrong, 0);
         EXPECT_NE(scene->Tiles()[static_cast<std::size_t>(right)]->Letter(),
                   scene->Tiles()[static_cast<std::size_t>(3 - right - wrong)]->Letter());
         // The walk clicks slot 1 for the wrong tile and slot 0 for the right one; whatever the deal, put
         // them there.
         const int third = 3 - right - wrong;
         PutTile(scene, right, 0);
         PutTile(scene, wrong, 1);
         PutTile(scene, third, 2);
         EXPECT_EQ(run.PixelAt(SlotLeft(0) + 5, L::kRowY + 5), L::kTileIndex);
       }},
      {13400,
       [&] {
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(CurrentProgress->GetWrong(MissingLetterScene::kProgressGroup, 0), c.wrongFirst ? 1 : 0);
         if (c.wrongFirst) {
           EXPECT_EQ(run.PixelAt(SlotLeft(1) + 5, L::kRowY + 5), L::kUsedTileIndex)
               << "the wrong tile greys out";
         }
       }},
      {14000,
       [&] {
         ASSERT_NE(scene, nullptr);
         ASSERT_NE(scene->Display(), nullptr);
         EXPECT_TRUE(scene->IsWordComplete());
         EXPECT_EQ(CurrentProgress->GetRight(MissingLetterScene::kProgressGroup, 0), 1);
         // The extra tiles are gone for the praise.
         for (const MissingLetterTile* tile : scene->Tiles()) EXPECT_TRUE(tile->IsHidden());
       }},
      {20500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(TheMissingLetterScene, nullptr);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "L.DAT", MissingLetterScene::kProgressGroup, 0),
                   c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Walks, MissingLettersWalk,
                         testing::Values(WalkCase{"RightTile", false, "1,0,0,1"},
                                         WalkCase{"WrongTileFirst", true, "1,1,0,1"}),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A child signed in at the third level: the data leaves A and T of CAT blank, the row has both and two extra
// letters; either missing letter may come first, and the word is whole after both.
TEST(MissingLettersThirdLevel, BothBlankLettersFillTheWordInAnyOrder) {
  RegisterWordScenes();
  TitleRun run;
  constexpr int kLevel3X = demo::lumora::DemoLayout::kLevelX + 2 * demo::lumora::DemoLayout::kLevelStep + 28,
                kLevel3Y = demo::lumora::DemoLayout::kLevelY + 28;
  // Four tiles: the row starts at 330 - (4 x 60) / 2 + 10 = 220.
  const auto slotCentre = [](int slot) {
    return std::to_string(L::kRowCentreX - 110 + L::kTileW * slot + 25);
  };
  const std::string script =
      title_script::Edit(demo::lumora::missing_letters_tour().second, {"wrong", "whole"},
                         {"5700 click " + std::to_string(kLevel3X) + " " + std::to_string(kLevel3Y),
                          "13000 click " + slotCentre(1) + " 350", "13500 click " + slotCentre(0) + " 350"});
  auto& app = run.Make(script, 40000);
  MissingLetterScene* scene = nullptr;
  app.checks = {
      {12700,
       [&] {
         scene = TheMissingLetterScene;
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->Level(), 2);
         EXPECT_EQ(scene->Game()->Puzzle(), "C  ");
         ASSERT_EQ(scene->Tiles().size(), 4u);
         int extraSlot = 2;
         for (std::size_t i = 0; i < 4; ++i) {
           const MissingLetterTile* tile = scene->Tiles()[i];
           const int slot = tile->Letter() == 'A' && tile->BelongsToWord()   ? 0
                            : tile->Letter() == 'T' && tile->BelongsToWord() ? 1
                                                                             : extraSlot++;
           EXPECT_EQ(tile->BelongsToWord(), slot < 2) << tile->Letter();
           scene->Tiles()[i]->MoveTo(
               {static_cast<std::int16_t>(L::kRowCentreX - 110 + L::kTileW * slot), L::kRowY});
           scene->Tiles()[i]->SetCommand(
               new EventCommand(scene, missing_letters::kTileClicked, static_cast<std::int16_t>(i)));
         }
       }},
      {13200,
       [&] {
         ASSERT_NE(scene, nullptr);
         EXPECT_FALSE(scene->IsWordComplete());
         EXPECT_TRUE(scene->Display()->Model().Letters()[2].filled);
       }},
      {13700, [&] { EXPECT_TRUE(scene != nullptr && scene->IsWordComplete()); }},
      {20500,
       [&] {
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "L.DAT", MissingLetterScene::kProgressGroup, 2),
                   "2,0,0,1");
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
