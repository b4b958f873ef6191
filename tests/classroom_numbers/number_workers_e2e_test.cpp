// The worker threads of the number activities on the real title, headless: a new problem asked for while one
// is being shown restarts the show with the worker listed once; a level change and the home button stop it at
// once; leaving the scene leaves neither the worker nor the game on the task list; and closing the title in
// the middle of a show ends the program cleanly.
#include <functional>
#include <string>

#include "classroom/numbers/compare/compare_scene.h"
#include "classroom/numbers/counting/counting_scene.h"
#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "classroom/numbers/kindergarten/kindergarten_scene.h"
#include "classroom/numbers/kindergarten/kindergarten_setup_thread.h"
#include "classroom/numbers/multiplication/multiplication_records.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/numbers/multiplication/multiplication_setup_thread.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/activity/game_thread.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "framework/tasks/mm_task_manager.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

struct WorkerCase {
  const char* name;
  int slot;
  std::uint8_t newProblem;  // the scene event that sets up a new problem
  std::function<MMCooperativeThread*(ActivityScene*)> worker;
  // The worker is showing a problem. The counting thread lives for the whole visit and shows while asked to.
  std::function<bool(ActivityScene*)> showing;
  // The show was told to stop: the worker is terminated, or (counting) no longer asked to show.
  std::function<bool(ActivityScene*)> stopped;
};

bool Listed(const MMCooperativeThread* thread) {
  return thread != nullptr && thread->GetState() != MMCooperativeThread::kInactive;
}

const WorkerCase kCases[] = {
    {"Multiplication", kMultiplicationSlot, multiplication::kNewProblem,
     [](ActivityScene* s) -> MMCooperativeThread* {
       return static_cast<MultiplicationScene*>(s)->SetupThread();
     },
     [](ActivityScene* s) { return Listed(static_cast<MultiplicationScene*>(s)->SetupThread()); },
     [](ActivityScene* s) { return !Listed(static_cast<MultiplicationScene*>(s)->SetupThread()); }},
    {"Kindergarten", kKindergartenAddSubSlot, kindergarten::kNewProblem,
     [](ActivityScene* s) -> MMCooperativeThread* {
       return static_cast<KindergartenAddSubScene*>(s)->SetupThread();
     },
     [](ActivityScene* s) { return Listed(static_cast<KindergartenAddSubScene*>(s)->SetupThread()); },
     [](ActivityScene* s) { return !Listed(static_cast<KindergartenAddSubScene*>(s)->SetupThread()); }},
    {"Compare", kCompareSlot, compare::kNewProblem,
     [](ActivityScene* s) -> MMCooperativeThread* { return static_cast<CompareScene*>(s)->Adder(); },
     [](ActivityScene* s) { return Listed(static_cast<CompareScene*>(s)->Adder()); },
     [](ActivityScene* s) { return !Listed(static_cast<CompareScene*>(s)->Adder()); }},
    {"Counting", kCountingSlot, counting::kNewProblem,
     [](ActivityScene* s) -> MMCooperativeThread* { return static_cast<CountingScene*>(s)->Thread(); },
     [](ActivityScene* s) {
       CountingThread* thread = static_cast<CountingScene*>(s)->Thread();
       return thread != nullptr && thread->IsShowing();
     },
     [](ActivityScene* s) { return !static_cast<CountingScene*>(s)->Thread()->IsRequested(); }},
};

class NumberWorker : public testing::TestWithParam<WorkerCase> {};

std::function<void()> Enter(ObservedTitleApp& app, ActivityScene*& scene, int slot) {
  return [&app, &scene, slot] {
    ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
    PlayerLevel = 0;
    scene = ActivitySceneAt(slot);
    ASSERT_NE(scene, nullptr);
    MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
    change->Post();
    delete change;
  };
}

TEST_P(NumberWorker, RestartLevelChangeHomeAndExitEachStopTheShow) {
  const WorkerCase& c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  constexpr int kRestartAt = 4000, kLevelAt = 4600, kHomeShowAt = 8000, kHomeAt = 8300;
  auto& app = run.Make(hub_road::Home(kHomeAt), kHomeAt + 6000, /*harness=*/true);
  ActivityScene* scene = nullptr;
  MMCooperativeThread* worker = nullptr;
  GameThread* game = nullptr;
  const auto newProblem = [&] { scene->HandleEvent(c.newProblem, -1); };
  app.checks = {
      {100, Enter(app, scene, c.slot)},
      {kRestartAt,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         worker = c.worker(scene);
         game = scene->Game();
         ASSERT_NE(worker, nullptr);
         newProblem();
       }},
      {kRestartAt + 300,
       [&] {
         ASSERT_TRUE(c.showing(scene));
         // Asked again mid-show: the show starts over, the worker listed once (one termination unlists it).
         newProblem();
         EXPECT_EQ(MMTheTaskManager->IsListed(worker), 1);
         worker->Terminate();
         EXPECT_EQ(MMTheTaskManager->IsListed(worker), 0);
         newProblem();
       }},
      {kLevelAt,
       [&] {
         ASSERT_TRUE(c.showing(scene));
         scene->HandleEvent(SceneEvent::kSetLevel, 1);
         EXPECT_TRUE(c.stopped(scene));
       }},
      {kHomeShowAt, newProblem},
      {kHomeAt - 50, [&] { ASSERT_TRUE(c.showing(scene)); }},
      {kHomeAt + 30, [&] { EXPECT_TRUE(c.stopped(scene)); }},
      {kHomeAt + 700, [&] { EXPECT_FALSE(c.showing(scene)); }},
      {kHomeAt + 5500,
       [&] {
         EXPECT_NE(app.CurrentScene(), scene);
         EXPECT_EQ(c.worker(scene), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
         EXPECT_EQ(MMTheTaskManager->IsListed(worker), 0);
         EXPECT_EQ(MMTheTaskManager->IsListed(game), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

TEST_P(NumberWorker, ClosingTheTitleMidShowEndsTheProgramCleanly) {
  const WorkerCase& c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  constexpr int kShowAt = 4000, kCloseAt = 4300, kUntil = 20000;
  auto& app = run.Make(std::to_string(kCloseAt) + " close\n", kUntil, /*harness=*/true);
  ActivityScene* scene = nullptr;
  app.checks = {
      {100, Enter(app, scene, c.slot)},
      {kShowAt, [&] { scene->HandleEvent(c.newProblem, -1); }},
      {kCloseAt - 50, [&] { ASSERT_TRUE(c.showing(scene)); }},
  };
  app.MustEndBefore(kUntil - 1000, "the title went on after the close");
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(Workers, NumberWorker, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WorkerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
