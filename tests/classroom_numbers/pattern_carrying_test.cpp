// Patterns on the real title (harness start): a click while the given items are carried sends them straight
// to their slots, and a tray click that arrives after the problem was cleared judges nothing.
#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/patterns/pattern_anim_thread.h"
#include "classroom/numbers/patterns/pattern_item.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "demo/lumora/lumora_demo_patterns.h"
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
                            if (skippedAt == 0 && running != nullptr && running->slotLabel == 1 && running->IsRunning() != 0) {
                              skippedAt = t;
                              scene->HandleEvent(SceneEvent::kSkipTalk, -1);
                            }
                            if (secondStarted == 0 && running != nullptr && running->slotLabel == 2) secondStarted = t;
                            if (secondLanded == 0 && scene->Line().size() == 2 &&
                                scene->Line()[1]->Position().x == PatternLayout::slot_x(1))
                              secondLanded = t;
                          }});
  }
  app.checks.push_back({9000, [&] {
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
  for (const auto& [time, check] : app.checks) {
    if (time < 300 || time >= 9000) {
      EXPECT_FALSE(check) << "the check at " << time << " never ran";
    }
  }
  // The queued second item started at its own slot's part: it stood in slot 1 within its first frame
  // (120 ms), where the whole move would first have passed slot 0.
  ASSERT_GT(secondStarted, 0u);
  ASSERT_GT(secondLanded, 0u);
  EXPECT_LT(secondLanded - secondStarted, 100u);
}

}  // namespace
