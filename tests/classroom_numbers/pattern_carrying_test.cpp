// Patterns on the real title (harness start): a click while the given items are carried sends them straight
// to their slots, and a tray click that arrives after the problem was cleared judges nothing.
#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/patterns/pattern_anim_thread.h"
#include "classroom/numbers/patterns/pattern_item.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "classroom/shell/app/title_globals.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/numbers/lumora_demo_patterns.h"
#include "scene_entry.h"

namespace {

using demo::lumora::PatternLayout;

TEST(PatternCarrying, AClickWhileItemsAreCarriedSendsThemStraightToTheirSlots) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 12000, /*harness=*/true);
  PatternScene* scene = nullptr;
  std::uint32_t skippedAt = 0, secondStarted = 0, secondLanded = 0;
  app.checks.push_back({100, [&] { scene = scene_entry::Enter<PatternScene>(app, kPatternSlot, 1); }});
  // The first moment the second level's two given items are on their way: the click anywhere.
  for (std::uint32_t t = 300; t < 8000; t += 20) {
    app.checks.push_back({t, [&, t] {
                            if (scene == nullptr || app.CurrentScene() != scene) return;
                            PatternItemAnimation* running = scene->AnimThread()->Running();
                            if (skippedAt == 0 && running != nullptr && running->slotLabel == 1 &&
                                running->IsRunning() != 0) {
                              skippedAt = t;
                              scene->HandleEvent(SceneEvent::kSkipTalk, -1);
                            }
                            if (secondStarted == 0 && running != nullptr && running->slotLabel == 2)
                              secondStarted = t;
                            if (secondLanded == 0 && scene->Line().size() == 2 &&
                                scene->Line()[1]->Position().x == PatternLayout::slot_x(1))
                              secondLanded = t;
                          }});
  }
  app.checks.push_back(
      {9000, [&] {
         ASSERT_NE(skippedAt, 0u) << "the given items were never seen on their way";
         ASSERT_EQ(scene->Line().size(), 2u);
         for (int k = 0; k < 2; ++k) {
           EXPECT_EQ(scene->Line()[static_cast<std::size_t>(k)]->Position().x, PatternLayout::slot_x(k));
           EXPECT_EQ(scene->Line()[static_cast<std::size_t>(k)]->Position().y, PatternLayout::kLineY);
         }
         EXPECT_FALSE(scene->AnimThread()->Busy());
         // The tray came after the carrying: shown, with its three missing items and a wrong one.
         EXPECT_EQ(scene->Tray().size(), 4u);
         for (const PatternItem* item : scene->Tray()) EXPECT_TRUE(item->IsShown());
         // A click that arrives after the problem was cleared finds nothing to judge.
         scene->HandleEvent(PatternScene::kEndOfProblem, -1);
         EXPECT_EQ(scene->UnitLength(), 0);
         scene->HandleEvent(PatternScene::kTrayItemClicked, 1);
       }});
  app.checks.push_back({11000, [&] {
                          EXPECT_EQ(CurrentProgress->GetRight(1, 1), 0);
                          EXPECT_EQ(CurrentProgress->GetWrong(1, 1), 0);
                        }});
  EXPECT_EQ(run.Run(), 1);
  // The queued second item started at its own slot's part: it stood in slot 1 within its first frame
  // (120 ms), where the whole move would first have passed slot 0.
  ASSERT_GT(secondStarted, 0u);
  ASSERT_GT(secondLanded, 0u);
  EXPECT_LT(secondLanded - secondStarted, 100u);
}

}  // namespace

namespace {

// A first-level pattern with nothing given: one slot to fill, a tray of two.
void NothingGiven(datakit::ScriptFileWriter& script, std::vector<datakit::PictureSpec>&) {
  auto& record = script.record(PatternLayout::kFirstPattern);
  record = datakit::ScriptRecordBuilder(10);
  for (const auto& [key, value] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 0},
                                   std::pair{4, 1}, std::pair{6, 1}, std::pair{10, 1}})
    datakit::classroom::short_row(record, static_cast<std::int16_t>(key), static_cast<std::int16_t>(value));
  datakit::classroom::long_row(record, 12, PatternLayout::kTrayPlaces);
  datakit::classroom::long_row(record, 13, PatternLayout::kCirclesSet);
}

TEST(PatternCarrying, WithNothingGivenTheTrayComesWithoutWaitingForACarrying) {
  RegisterNumberScenes();
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, NothingGiven)) << run.error;
  auto& app = run.Make("", 14000, /*harness=*/true);
  PatternScene* scene = nullptr;
  const auto trayWaits = [&] {
    ASSERT_EQ(scene->Tray().size(), 2u);
    // The game is past setting up: the tray is shown and the game waits for a click.
    for (const PatternItem* item : scene->Tray()) EXPECT_TRUE(item->IsShown());
    EXPECT_TRUE(scene->Game()->IsWaiting());
  };
  app.checks = {
      {100, [&] { scene = scene_entry::Enter<PatternScene>(app, kPatternSlot, 0); }},
      {4000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_TRUE(scene->Line().empty());
         trayWaits();
         for (const PatternItem* item : scene->Tray())
           if (patterns::Equal(item->Item(), scene->Unit()[0]))
             scene->HandleEvent(PatternScene::kTrayItemClicked, item->Choice());
       }},
      {7000, [&] { EXPECT_EQ(CurrentProgress->GetPlayed(1, 0), 1); }},
      // The next problem, set up by the game itself, comes the same way.
      {13000,
       [&] {
         EXPECT_TRUE(scene->Line().empty());
         trayWaits();
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
