// Word and picture on the real title, headless, through the hub: a child signs in, opens the activity's door,
// carries word tiles to the picture, switches the language, goes home; the child's progress file then holds
// the counts on activity group 4.
#include <fstream>
#include <string>

#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/drag/tracker.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/words/word_picture/word_card_cache.h"
#include "classroom/words/word_picture/word_picture_object.h"
#include "classroom/words/word_picture/word_picture_scene.h"
#include "classroom/words/word_picture/word_rec_adder.h"
#include "classroom/words/word_picture/word_records.h"
#include "classroom/words/word_scenes.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/words/lumora_demo_word_picture.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::DemoLayout;
using L = demo::lumora::WordPictureLayout;

// Gives null whenever another kind of scene, such as the hub, is current, because dynamic_cast
// yields null for a pointer to the wrong type. The timed checks either assert on that or return
// and look again later.
WordPictureScene* CurrentWordScene(ObservedTitleApp& app) {
  return dynamic_cast<WordPictureScene*>(app.CurrentScene());
}

// Entries of the card cache are found by language and row, and this supplies the row. A word
// listed more than once resolves to its last row, and a word absent from the list gives -1, which
// is not a usable row.
int CardRowOf(std::uint16_t word) {
  return word_picture::CardRow(IdListOf(L::kWordList), word);
}

// The tour's clicks land on the tile places in a fixed order; the words are drawn at random, so the checks
// put the tile the tour means under each click.
void PutTile(WordTile* tile, int pairPlace) {
  // A fatal assertion returns only from the function it stands in, so a missing tile ends this
  // helper while the check that called it goes on.
  ASSERT_NE(tile, nullptr);
  tile->MoveTo(
      {static_cast<std::int16_t>(L::kPairTileX[pairPlace]), static_cast<std::int16_t>(L::kPairTileY)});
}

// Follows one child through a wrong drop, a right drop and the way home at level 0. The checks are
// timed to fall between the actions of the tour, so a change to either timing has to be matched in
// the other.
TEST(WordPictureRun, TheTourCountsAWrongAndARightDropOnGroupFourInSpanish) {
  RegisterWordScenes();
  TitleRun run;
  const std::string script = demo::lumora::word_picture_tour().second;
  auto& app = run.Make(script, 40000);
  const auto progressFile = run.data.path() / "Data" / "W.DAT";
  // The checks capture these locals by reference and hand values on through them: the one at 12000
  // fills the scene pointer, the one at 14900 the two words. They have to stay alive until the run
  // returns.
  WordPictureScene* scene = nullptr;
  std::uint16_t target = word_picture::kNoWord, distractor = word_picture::kNoWord;
  // Each entry pairs a time with a closure. Nothing in them is executed here; they are stored now
  // and called while the title runs.
  app.checks = {
      {12000,
       [&] {
         scene = CurrentWordScene(app);
         ASSERT_NE(scene, nullptr);
         // The pieces are still coming in: no tile can be picked up yet.
         ASSERT_NE(scene->Adder()->GetState(), MMCooperativeThread::kInactive);
         // The list holds addresses so that the loop walks the scene's own arrays instead of
         // copying them.
         for (auto* tiles : {&scene->TargetTiles(), &scene->DistractorTiles()}) {
           for (WordTile* tile : *tiles) {
             // A place in these arrays can be null when the board has no tile for it, so each loop
             // over them has to skip such places.
             if (tile == nullptr) continue;
             EXPECT_FALSE(tile->CanBePickedUp());
           }
         }
       }},
      {14900,
       [&] {
         // The language switch has to keep the scene object alive, since the checks after this one
         // go on using the pointer stored at 12000.
         ASSERT_EQ(CurrentWordScene(app), scene);
         EXPECT_EQ(scene->Language(), 1);
         ASSERT_NE(scene->TargetTiles()[0], nullptr);
         ASSERT_NE(scene->DistractorTiles()[0], nullptr);
         // The ids are stored before any tile moves, so the later checks can tell which word is in
         // hand without asking the tile.
         target = scene->TargetTiles()[0]->WordId();
         distractor = scene->DistractorTiles()[0]->WordId();
         // Level 0: another initial, and no five-letter word.
         EXPECT_FALSE(SameInitial(target, distractor));
         // The length that matters is that of WordText, not of the Spanish text now on the tile,
         // so a five-letter Spanish word would be no failure.
         EXPECT_NE(WordText(target).size(), 5u);
         EXPECT_NE(WordText(distractor).size(), 5u);
         for (WordTile* tile : {scene->TargetTiles()[0], scene->DistractorTiles()[0]}) {
           EXPECT_TRUE(tile->CanBePickedUp());
           EXPECT_EQ(std::string(tile->TextArtist()->GetText()), WordTextByLanguage(tile->WordId(), 1));
           // Without this line the comparison above could pass for a tile that had never changed
           // its text, if both languages gave the same string.
           EXPECT_NE(WordTextByLanguage(tile->WordId(), 1), WordText(tile->WordId()));
         }
         // No card exists before the first pick-up. The count then rises to 1 with the distractor
         // in hand and to 2 after the target has been carried, one card for each word in this
         // language.
         EXPECT_EQ(WordCardCache::CardCount(), 0);
         // The tour's first pick-up is at place 1, so the distractor goes there and is judged
         // first; the target waits at place 0 for the second. Swapping these two lines' places
         // would turn the expected wrong drop into a right one.
         PutTile(scene->DistractorTiles()[0], 1);
         PutTile(scene->TargetTiles()[0], 0);
       }},
      {15550,
       [&] {
         EXPECT_EQ(scene->CarriedWord(), distractor);
         // While its card is carried, the tile itself is hidden and the tracker's sprite stands in
         // for it. The put-back area is visible only during that time, which the check at 16400
         // confirms from the other side.
         EXPECT_TRUE(scene->DistractorTiles()[0]->IsHidden());
         ASSERT_NE(WordTile::CarryTracker(), nullptr);
         EXPECT_NE(WordTile::CarryTracker()->GetState(), MMCooperativeThread::kInactive);
         EXPECT_EQ(WordTile::PutBackArea()->GetArtist()->IsHidden(), 0);
         // The card of the Spanish word, drawn once into the cache's Spanish row.
         EXPECT_EQ(WordCardCache::CardCount(), 1);
         // The first argument is the language, 1 for Spanish, and the second the row of the word
         // in the word list.
         const MMPicture* card = WordCardCache::Entry(1, CardRowOf(distractor));
         ASSERT_NE(card, nullptr);
         EXPECT_FALSE(card->IsEmpty());
         // Comparing picture ids shows that the sprite under the pointer uses the cached card
         // itself and not some other picture.
         EXPECT_EQ(WordTile::CarryTracker()->Sprite()->GetPicture().GetId(), card->GetId());
       }},
      {16400,
       [&] {
         // The arguments are the activity group and the level counted from zero, so (4, 0) is the
         // first level of this activity.
         EXPECT_EQ(CurrentProgress->GetWrong(4, 0), 1);
         EXPECT_EQ(CurrentProgress->GetRight(4, 0), 0);
         // A wrong distractor comes back into view but stays spent: it wears its used picture and
         // can't be picked up again. This is the outcome JudgeDrop gives for a distractor on a
         // foreign picture.
         WordTile* used = scene->DistractorTiles()[0];
         EXPECT_FALSE(used->IsHidden());
         EXPECT_FALSE(used->CanBePickedUp());
         EXPECT_EQ(used->PictureArtist()->GetPicture().GetId(),
                   static_cast<std::int16_t>(used->Look().usedTilePicture));
         // A wrong drop leaves the slot open, so the same picture can still take its own word
         // afterwards.
         EXPECT_FALSE(scene->Filled()[0]);
         EXPECT_EQ(WordTile::PutBackArea()->GetArtist()->IsHidden(), 1);
       }},
      {17100,
       [&] {
         EXPECT_EQ(CurrentProgress->GetRight(4, 0), 1);
         // Filled is indexed by slot, not by place on the screen. The only picture of this level
         // is slot 0 although it stands at kPlaceX[1], as the expected position below shows.
         EXPECT_TRUE(scene->Filled()[0]);
         EXPECT_EQ(WordCardCache::CardCount(), 2);
         // The right tile stands on its slot's place, in front (the place the data names for that).
         WordTile* placed = scene->TargetTiles()[0];
         EXPECT_EQ(placed->PictureArtist()->GetPosition(),
                   (MMPoint{static_cast<std::int16_t>(L::kPlaceX[1] + L::kPlacedInset),
                            L::kPlaceY + L::kPlacedDrop}));
         EXPECT_EQ(placed->PictureArtist()->GetLayer(), word_picture::kPlacedFrontLayer);
         EXPECT_FALSE(placed->CanBePickedUp());
       }},
      {27000,
       [&] {
         // The file is read only once the hub is current again, so the line below tests what was
         // saved on leaving and not the counts in memory.
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         // The second field follows the wrong drops: it is 1 here and 0 in the line that the next
         // test expects, where no drop was wrong.
         EXPECT_EQ(ProgressLine(progressFile, 4, 0), "1,1,0,1");
       }},
  };
  // The stored checks are called inside Run, while the locals they refer to are still in scope.
  EXPECT_EQ(run.Run(), 1);
}

// Carries the same word twice, first in English and then in French, to show that the cache keeps a
// card for each language. Putting the word back in between also shows that an abandoned carry is
// not judged.
TEST(WordPictureRun, AtTheThirdLevelTheLanguageSwitchDrawsASecondCardAndTheRightDropIsSaid) {
  RegisterWordScenes();
  TitleRun run;
  demo::lumora::TourScript tour("the third level, a card in two languages");
  const auto click = demo::lumora::TourScript::click;
  // Both points are centres, made from a corner plus half the size, so the clicks stay inside the
  // picture and the tile if the layout moves.
  const int pictureX = L::kPlaceX[1] + L::kPictureW / 2, pictureY = L::kPlaceY + L::kPictureH / 2;
  const int tileX = L::kPairTileX[0] + L::kTileW / 2, tileY = L::kPairTileY + L::kTileH / 2;
  // The language buttons stand kLanguageStep apart, so two steps from the first reach index 2,
  // French. The added 20 moves the click from the button's corner to its inside.
  const int frenchX = L::kLanguageX + 2 * L::kLanguageStep + 20, languageY = L::kLanguageY + 20;
  tour.sign_in_and_open_door('L', 9);
  // Levels are counted from zero in the code, so two steps reach the button of the third level,
  // which the scene then reports as 2.
  tour.line(13000, click(DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            "level 3");
  tour.line(18000, click(tileX, tileY), "picks up the word in English");
  tour.line(18300, click(500, 420), "puts it back");
  tour.line(18800, click(frenchX, languageY), "French");
  tour.line(19300, click(tileX, tileY), "picks it up again, in French");
  tour.line(19600, click(pictureX, pictureY), "on its picture");
  tour.line(26000, click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  // The tour leaves after the check at 30000, which needs the hub to be the current scene.
  tour.leave_from_hub(31000);
  auto& app = run.Make(tour.named("x").second, 45000);
  const auto progressFile = run.data.path() / "Data" / "L.DAT";
  WordPictureScene* scene = nullptr;
  std::uint16_t target = word_picture::kNoWord;
  // Holds the id of the English card from 18200 on, so that the check at 19500 can show it was
  // neither replaced nor drawn again.
  std::int16_t english = -1;
  app.checks = {
      {17900,
       [&] {
         scene = CurrentWordScene(app);
         ASSERT_NE(scene, nullptr);
         EXPECT_EQ(scene->Level(), 2);
         ASSERT_NE(scene->TargetTiles()[0], nullptr);
         target = scene->TargetTiles()[0]->WordId();
         // Both tiles are moved, 100 before the click at 18000. With the distractor set at place
         // 1, the target is the one to be found at place 0.
         PutTile(scene->DistractorTiles()[0], 1);
         PutTile(scene->TargetTiles()[0], 0);
       }},
      {18200,
       [&] {
         EXPECT_EQ(scene->CarriedWord(), target);
         const MMPicture* card = WordCardCache::Entry(0, CardRowOf(target));
         ASSERT_NE(card, nullptr);
         EXPECT_FALSE(card->IsEmpty());
         english = card->GetId();
       }},
      {18700,
       [&] {
         // Put back: shown and usable again, nothing counted.
         EXPECT_EQ(scene->CarriedWord(), word_picture::kNoWord);
         EXPECT_FALSE(scene->TargetTiles()[0]->IsHidden());
         EXPECT_TRUE(scene->TargetTiles()[0]->CanBePickedUp());
         EXPECT_EQ(CurrentProgress->GetWrong(4, 2), 0);
       }},
      {19500,
       [&] {
         // The word is in hand at this moment, picked up at 19300 and dropped at 19600, so this
         // also shows that a hidden tile has taken on the new language.
         EXPECT_EQ(std::string(scene->TargetTiles()[0]->TextArtist()->GetText()),
                   WordTextByLanguage(target, 2));
         EXPECT_EQ(scene->WordPictures()[0]->Language(), 2);
         // One card per language: the English one stays, the French one is new.
         const MMPicture* french = WordCardCache::Entry(2, CardRowOf(target));
         ASSERT_NE(french, nullptr);
         EXPECT_FALSE(french->IsEmpty());
         EXPECT_NE(french->GetId(), english);
         // The row stays the same for both languages because it depends on the word alone; only
         // the first index changes.
         EXPECT_EQ(WordCardCache::Entry(0, CardRowOf(target))->GetId(), english);
         EXPECT_EQ(WordCardCache::CardCount(), 2);
       }},
      {19700,
       [&] {
         EXPECT_EQ(CurrentProgress->GetRight(4, 2), 1);
         // At the third level the presenter says the word of every right drop.
         ASSERT_NE(scene->GetPresenter(), nullptr);
         // The check comes 100 after the drop at 19600, to catch the presenter while the word is
         // still being spoken. A much later check could find it idle again.
         EXPECT_NE(scene->GetPresenter()->IsBusy(), 0);
       }},
      {30000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(progressFile, 4, 2), "1,0,0,1");
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Covers three awkward moments: a level change before the board is complete, a drop on a picture
// that already has its word, and the title closing with a card in hand.
TEST(WordPictureRun, ALevelChangeWhileTheBoardFillsAFilledPictureAndAClosedWindowWhileCarrying) {
  RegisterWordScenes();
  TitleRun run;
  demo::lumora::TourScript tour(
      "a level change while the pieces come in, a filled picture, then a close while a "
      "card is carried");
  const auto click = demo::lumora::TourScript::click;
  const int pictureX = L::kPlaceX[0] + L::kPictureW / 2, pictureY = L::kPlaceY + L::kPictureH / 2;
  tour.sign_in_and_open_door('Q', 9);
  // The click comes 100 after the check at 12000 has found the adder still at work, so the level
  // changes in the middle of filling.
  tour.line(12100, click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            "level 2");
  // The check at 17900 moves the tile's corner to (40, 300), so (45, 305) lies 5 inside it. The
  // other tile goes to (190, 300) and is clicked at (195, 305) in the same way.
  tour.line(18000, click(45, 305), "picks up the word of the left picture");
  tour.line(18300, click(pictureX, pictureY), "right");
  tour.line(18600, click(195, 305), "picks up the other word");
  tour.line(18900, click(pictureX, pictureY), "the filled picture takes no drop");
  // The filled picture has not taken the card, so it is still in hand and needs this click before
  // it can be picked up again.
  tour.line(19300, click(500, 420), "put back");
  tour.line(19700, click(195, 305), "picks it up again");
  // The close comes 300 after the last pick-up, with no drop in between, so the title has to shut
  // down while the tracker still carries a card.
  tour.line(20000, "close");
  auto& app = run.Make(tour.named("x").second, 30000);
  WordPictureScene* scene = nullptr;
  WordTile* other = nullptr;
  app.checks = {
      {12000,
       [&] {
         scene = CurrentWordScene(app);
         ASSERT_NE(scene, nullptr);
         EXPECT_NE(scene->Adder()->GetState(), MMCooperativeThread::kInactive);
       }},
      {17900,
       [&] {
         // A level change renews the board but not the scene object, so the pointer stored at
         // 12000 stays good.
         ASSERT_EQ(CurrentWordScene(app), scene);
         EXPECT_EQ(scene->Level(), 1);
         // The second level's board: two pictures, their targets with another initial than the first.
         ASSERT_NE(scene->TargetTiles()[0], nullptr);
         ASSERT_NE(scene->TargetTiles()[1], nullptr);
         EXPECT_FALSE(SameInitial(scene->TargetTiles()[0]->WordId(), scene->TargetTiles()[1]->WordId()));
         int tiles = 0;
         for (WordTile* tile : scene->DistractorTiles()) {
           if (tile == nullptr) continue;
           ++tiles;
           EXPECT_TRUE(tile->CanBePickedUp());
           // At this level a distractor shares its initial with one of the two targets, which
           // makes the first letter alone no sufficient clue.
           EXPECT_TRUE(SameInitial(tile->WordId(), scene->TargetTiles()[0]->WordId()) ||
                       SameInitial(tile->WordId(), scene->TargetTiles()[1]->WordId()));
           tile->MoveTo({340, 355});  // out of the way of the clicks
         }
         // Guards against a board without distractors, for which the loop above would pass without
         // testing anything.
         EXPECT_GT(tiles, 0);
         // The left picture's word under the first click, the other target under the second.
         const int left = scene->SlotToTarget()[0];
         ASSERT_GE(left, 0);
         scene->TargetTiles()[static_cast<std::size_t>(left)]->MoveTo({40, 300});
         // With exactly two targets, 1 - left is the other index: 0 gives 1 and 1 gives 0. A board
         // with three targets would need a different rule.
         other = scene->TargetTiles()[static_cast<std::size_t>(1 - left)];
         other->MoveTo({190, 300});
       }},
      {18500,
       [&] {
         EXPECT_EQ(CurrentProgress->GetRight(4, 1), 1);
         EXPECT_TRUE(scene->Filled()[0]);
       }},
      {19200,
       [&] {
         // Still carried: nothing was judged.
         EXPECT_EQ(scene->CarriedWord(), other->WordId());
         EXPECT_EQ(CurrentProgress->GetWrong(4, 1), 0);
         EXPECT_EQ(CurrentProgress->GetRight(4, 1), 1);
       }},
      {19600,
       [&] {
         EXPECT_EQ(scene->CarriedWord(), word_picture::kNoWord);
         EXPECT_FALSE(other->IsHidden());
         EXPECT_TRUE(other->CanBePickedUp());
         EXPECT_EQ(CurrentProgress->GetWrong(4, 1), 0);
       }},
      {19900, [&] { EXPECT_EQ(scene->CarriedWord(), other->WordId()); }},
  };
  EXPECT_EQ(run.Run(), 1);
  // Both are static and so could outlive the scene. Closing has to release the tracker and empty
  // the cache even though a card was in hand.
  EXPECT_EQ(WordTile::CarryTracker(), nullptr);
  EXPECT_EQ(WordCardCache::CardCount(), 0);
}

// The second level shows two pictures a problem: the meter counts solved problems, not right cards. One
// problem solved, then home: the meter the next visit shows holds one, and the medal (a target of three)
// comes with the third problem, not the second.
TEST(WordPictureMedal, AtTheSecondLevelTheMeterCountsSolvedProblemsAcrossVisits) {
  RegisterWordScenes();
  TitleRun run;
  demo::lumora::TourScript tour("the second level: one problem, home, two more");
  tour.sign_in_and_open_door('P', 9);
  tour.line(12100,
            demo::lumora::TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28,
                                            DemoLayout::kLevelY + 28),
            "level 2");
  auto& app = run.Make(tour.named("x").second, 120000);
  constexpr int kLevel = 1;
  // Both helpers read the CurrentProgress pointer at the time of the call, so they follow it if it
  // changes between the two visits.
  const auto played = [] { return CurrentProgress->GetPlayed(WordPictureScene::kProgressGroup, kLevel); };
  const auto medals = [] { return CurrentProgress->GetMedals(WordPictureScene::kProgressGroup, kLevel); };
  int boards = 0;     // the boards whose cards the checks have carried to their pictures
  int visit = 1;      // 2 from the second door on
  bool home = false;  // the first visit is being left
  // A value of -1 means not sampled yet. Each is written once, at the first poll that meets its
  // condition, and a moment that never came leaves -1 and fails the expectation at the end.
  int meterOnReturn = -1, meterAfterOne = -1, medalsAfterTwo = -1, medalsAfterThree = -1;
  // Polls run from 13000 to 114900, 1020 of them, starting 900 after the click that chooses the
  // second level.
  for (std::uint32_t t = 13000; t < 115000; t += 100) {
    // The time is captured by value because the loop variable is gone when the check runs. The
    // rest is captured by reference, since the polls share their state through it.
    app.checks.push_back({t, [&, t] {
                            WordPictureScene* scene = CurrentWordScene(app);
                            // Setting visit to 2 makes this condition false from the next poll on,
                            // so the door is clicked for one return only.
                            if (visit == 1 && home && app.CurrentScene() == SceneTable[kHubSlot]) {
                              visit = 2;
                              run.ClickAt(t + 500, demo::lumora::door_x(9) + 10,
                                          demo::lumora::door_y(9) + 10);
                              run.ClickAt(t + 900, 320, 240);
                              return;
                            }
                            // Covers the hub and the time before the meter exists; such a poll
                            // does nothing and the next one looks again.
                            if (scene == nullptr || scene->GetMedalMeter() == nullptr) return;
                            if (visit == 2 && meterOnReturn < 0)
                              meterOnReturn = scene->GetMedalMeter()->Count();
                            // The first solved problem is sampled and the way home scheduled in
                            // the same poll. Once meterAfterOne is set, later polls skip this
                            // block, so home is clicked once.
                            if (played() == 1 && meterAfterOne < 0) {
                              meterAfterOne = scene->LevelCounters()[kLevel];
                              EXPECT_EQ(scene->GetMedalMeter()->Count(), 1) << "the meter while playing";
                              home = true;
                              run.ClickAt(t + 5000, DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40);
                            }
                            // The count must be read while played is exactly 2. Carrying the third
                            // board takes clicks spread over 1200, so several polls fall before it
                            // is solved.
                            if (played() == 2 && medalsAfterTwo < 0) medalsAfterTwo = medals();
                            if (played() == 3 && medalsAfterThree < 0) medalsAfterThree = medals();
                            // A new board, whole and ready: its two words are carried to their pictures.
                            // One board in the first visit, two more in the second.
                            if (boards != played() || boards == (visit == 1 ? 1 : 3) ||
                                scene->Adder()->GetState() != MMCooperativeThread::kInactive)
                              return;
                            // Arriving here means that boards equals played, so the last carried
                            // board has been counted as solved. After the first carry boards is 1
                            // and played 0, and polls stop above; once played is 1, the first
                            // visit has reached its limit of 1 and only the second visit goes on,
                            // up to 3.
                            const auto& targets = scene->TargetTiles();
                            if (targets.size() < 2 || targets[0] == nullptr || targets[1] == nullptr ||
                                !targets[0]->CanBePickedUp() || !targets[1]->CanBePickedUp())
                              return;
                            // Distractors are moved aside because one lying over a target could
                            // take the click meant for it.
                            for (WordTile* tile : scene->DistractorTiles())
                              if (tile != nullptr) tile->MoveTo({340, 355});
                            const int left = scene->SlotToTarget()[0];
                            ASSERT_GE(left, 0);
                            targets[static_cast<std::size_t>(left)]->MoveTo({40, 300});
                            targets[static_cast<std::size_t>(1 - left)]->MoveTo({190, 300});
                            const int pictureY = L::kPlaceY + L::kPictureH / 2;
                            // Two carries follow, each a pick-up and a drop, at 300, 600, 900 and
                            // 1200 after this poll. The two pictures of this level stand at places
                            // 0 and 2, with place 1 left empty.
                            run.ClickAt(t + 300, 45, 305);
                            run.ClickAt(t + 600, L::kPlaceX[0] + L::kPictureW / 2, pictureY);
                            run.ClickAt(t + 900, 195, 305);
                            run.ClickAt(t + 1200, L::kPlaceX[2] + L::kPictureW / 2, pictureY);
                            // Counted now, before the clicks have landed, so that the next polls
                            // see boards ahead of played and don't schedule the same board twice.
                            ++boards;
                          }});
  }
  EXPECT_EQ(run.Run(), 1);
  // Shows that the polls really got through all three boards, without which the samples below
  // would mean little.
  EXPECT_EQ(boards, 3);
  EXPECT_EQ(meterAfterOne, 1) << "the count the next visit's meter starts from";
  EXPECT_EQ(meterOnReturn, 1) << "the meter on the next visit";
  EXPECT_EQ(medalsAfterTwo, 0) << "a medal after the second problem";
  EXPECT_EQ(medalsAfterThree, 1) << "no medal after the third problem";
}

// Rests the pointer on a tile at two levels and compares what the presenter does. No tile is moved
// here, so the test relies on the board laying one at pair place 0 both times.
TEST(WordPictureRun, ATileReadsItsWordAfterAMomentUnderThePointerExceptAtTheThirdLevel) {
  RegisterWordScenes();
  TitleRun run;
  demo::lumora::TourScript tour("hovering a tile at the first level and at the third");
  const auto click = demo::lumora::TourScript::click;
  const auto move = [](int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y); };
  const int tileX = L::kPairTileX[0] + L::kTileW / 2, tileY = L::kPairTileY + L::kTileH / 2;
  tour.sign_in_and_open_door('H', 9);
  tour.line(14000, move(tileX, tileY), "over a tile");
  // The pointer leaves before the level changes, so the second hover starts afresh on the new
  // board.
  tour.line(15500, move(500, 250), "away");
  tour.line(16000, click(DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            "level 3");
  tour.line(22000, move(tileX, tileY), "over a tile");
  auto& app = run.Make(tour.named("x").second, 25000);
  WordPictureScene* scene = nullptr;
  // Refers to the scene variable, not to its value here, so it works although the pointer is still
  // null at this line. The time passed in is not used.
  const auto quiet = [&](std::uint32_t) {
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPresenter()->IsBusy(), 0);
  };
  app.checks = {
      {13900,
       [&] {
         scene = CurrentWordScene(app);
         quiet(13900);
       }},
      {14300,
       [&] {
         // At 300 after the pointer arrives the tracker is already waiting but nothing is said; at
         // 1000 after, the word is being read. The delay therefore ends between those two moments.
         ASSERT_NE(WordTile::HoverTracker(), nullptr);
         EXPECT_NE(WordTile::HoverTracker()->GetState(), MMCooperativeThread::kInactive);
         EXPECT_EQ(scene->GetPresenter()->IsBusy(), 0) << "read before the pointer rested";
       }},
      {15000, [&] { EXPECT_NE(scene->GetPresenter()->IsBusy(), 0) << "the word was not read"; }},
      {21900, [&] { quiet(21900); }},
      {22300,
       [&] {
         EXPECT_EQ(scene->Level(), 2);
         // The tracker runs at the third level as well, so the silence at 23000, again 1000 after
         // the pointer arrived, comes from the level and not from a hover that went unnoticed.
         EXPECT_NE(WordTile::HoverTracker()->GetState(), MMCooperativeThread::kInactive);
       }},
      {23000, [&] { quiet(23000); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
