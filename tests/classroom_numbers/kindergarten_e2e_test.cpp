// The kindergarten sums on the real title, headless, through the hub: a new child signs in and opens the
// activity's door; the first sum is shown item by item; a click on the button showing the sum (after a wrong
// one, in the second case) is counted on group 2; the sentence is spoken with the boxes lighting up; home
// writes the progress file and leaves nothing of the activity running.
#include <functional>
#include <string>

#include "classroom/numbers/kindergarten/kindergarten_game.h"
#include "classroom/numbers/kindergarten/kindergarten_records.h"
#include "classroom/numbers/kindergarten/kindergarten_scene.h"
#include "classroom/numbers/kindergarten/kindergarten_setup_thread.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/tasks/mm_task_manager.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::KindergartenLayout;
using L = KindergartenLayout;
using Box = KindergartenSetupThread::Box;

struct SumCase {
  const char* name;
  bool wrongFirst;
  std::string expected;
};

class KindergartenRun : public testing::TestWithParam<SumCase> {};

TEST_P(KindergartenRun, TheButtonShowingTheSumIsCountedOnGroupTwo) {
  const SumCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // Where the checks put the buttons to be clicked.
  constexpr int kWrongX = 420, kWrongY = 320, kRightX = 420, kRightY = 380;
  constexpr int kWrongAt = 20500, kRightAt = 21000, kHomeAt = 31000;
  std::string script = hub_road::ToTheActivity(kKindergartenAddSubSlot);
  if (c.wrongFirst) script += title_script::Click(kWrongAt, kWrongX + 10, kWrongY + 10);
  script += title_script::Click(kRightAt, kRightX + 10, kRightY + 10) + hub_road::Home(kHomeAt);
  auto& app = run.Make(script, kHomeAt + 4000);
  const auto progressFile = run.data.path() / "Data" / hub_road::kProgressFile;
  KindergartenAddSubScene* scene = nullptr;
  KindergartenSetupThread* thread = nullptr;
  KindergartenGame* game = nullptr;
  int wrongButton = -1;
  app.checks = {
      {12500,
       [&] {
         scene = dynamic_cast<KindergartenAddSubScene*>(SceneTable[kKindergartenAddSubSlot]);
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Level(), 0);
         thread = scene->SetupThread();
         game = scene->Game();
       }},
      {kWrongAt - 200,
       [&] {
         ASSERT_NE(thread, nullptr);
         // Level 0 asks additions up to 3 with three buttons: every value 1..3 once, the sum on the right
         // one.
         const kindergarten::Problem& p = thread->CurrentProblem();
         EXPECT_TRUE(p.addition);
         EXPECT_EQ(p.a + p.b, p.r);
         EXPECT_LE(p.r, 3);
         ASSERT_TRUE(kindergarten::AcceptsAnswer(thread->StepState())) << thread->StepState();
         ASSERT_EQ(thread->ButtonCount(), 3);
         EXPECT_EQ(thread->ButtonValues()[static_cast<std::size_t>(thread->RightButton())], p.r);
         for (int i = 0; i < 3; ++i) {
           const auto& at = L::kThreeAt[i];
           EXPECT_EQ(run.PixelAt(at.x + 5, at.y + 5), L::kButtonIndex) << i;
         }
         // Both groups were dropped into their boxes, each item with its shadow.
         EXPECT_EQ(thread->ItemsShown(), p.a + p.b);
         EXPECT_EQ(run.PixelAt(L::kFirstBoxX + 5, L::kBoxY + 5), L::kBoxIndex);
         const int item = run.PixelAt(L::kSecondBoxX + L::kItemX + 10, L::kBoxY + L::kItemY + 10);
         EXPECT_TRUE(item == L::kItemIndex || item == L::kOtherItemIndex) << item;
         EXPECT_EQ(run.PixelAt(L::kSecondBoxX + L::kItemX + L::kItemSize + 2,
                               L::kBoxY + L::kItemY + L::kItemSize + 2),
                   L::kShadowIndex);
         wrongButton = (thread->RightButton() + 1) % 3;
         thread->Buttons()[static_cast<std::size_t>(thread->RightButton())]->MoveTo({kRightX, kRightY});
         if (c.wrongFirst)
           thread->Buttons()[static_cast<std::size_t>(wrongButton)]->MoveTo({kWrongX, kWrongY});
       }},
      {kRightAt - 100,
       [&] {
         if (!c.wrongFirst) return;
         // The wrong button shows its second picture, is counted wrong, and the problem stays open.
         EXPECT_EQ(run.PixelAt(kWrongX + 5, kWrongY + 5), L::kWrongButtonIndex);
         EXPECT_EQ(CurrentProgress->GetWrong(KindergartenAddSubScene::kProgressGroup, 0), 1);
         EXPECT_TRUE(kindergarten::AcceptsAnswer(thread->StepState()));
       }},
      {kRightAt + 100,
       [&] {
         // The answer label shows the sum, the other buttons are gone, the show stands still.
         EXPECT_STREQ(thread->AnswerLabel()->Label()->GetText(),
                      std::to_string(thread->CurrentProblem().r).c_str());
         EXPECT_EQ(thread->StepState(), kindergarten::kAnsweredState);
         for (int i = 0; i < 3; ++i)
           EXPECT_EQ(thread->Buttons()[static_cast<std::size_t>(i)]->Artist()->IsHidden() != 0,
                     i != thread->RightButton());
         EXPECT_EQ(CurrentProgress->GetRight(KindergartenAddSubScene::kProgressGroup, 0), 1);
       }},
      {kRightAt + 1300,
       [&] {
         // The first number of the sentence lights the first box alone.
         EXPECT_FALSE(thread->BoxPicture(Box::kFirstLit)->IsHidden());
         EXPECT_TRUE(thread->BoxPicture(Box::kSecondLit)->IsHidden());
       }},
      {kRightAt + 5000,
       [&] {
         // The last word of the sentence (the sum) lights both boxes.
         EXPECT_FALSE(thread->BoxPicture(Box::kFirstLit)->IsHidden());
         EXPECT_FALSE(thread->BoxPicture(Box::kSecondLit)->IsHidden());
         EXPECT_EQ(run.PixelAt(L::kFirstBoxX + 5, L::kBoxY + 5), L::kLitBoxIndex);
       }},
      {kHomeAt - 200,
       [&] {
         // The praise is over and the next sum is on its way, on a cleared board.
         EXPECT_TRUE(thread->BoxPicture(Box::kFirstLit)->IsHidden());
         EXPECT_EQ(CurrentProgress->GetPlayed(KindergartenAddSubScene::kProgressGroup, 0), 1);
       }},
      {kHomeAt + 100,
       [&] {
         // Home stops the next sum's show at once.
         EXPECT_EQ(thread->GetState(), MMCooperativeThread::kInactive);
       }},
      {kHomeAt + 3500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(progressFile, KindergartenAddSubScene::kProgressGroup, 0), c.expected);
         // Nothing of the activity is left on the task list.
         EXPECT_EQ(scene->SetupThread(), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
         EXPECT_EQ(MMTheTaskManager->IsListed(thread), 0);
         EXPECT_EQ(MMTheTaskManager->IsListed(game), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Enters the activity straight from the harness's first scene, with the progress file of ABCD open.
std::function<void()> EnterDirectly(ObservedTitleApp& app, KindergartenAddSubScene*& scene, int level = 0) {
  return [&app, &scene, level] {
    ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
    PlayerLevel = static_cast<std::uint8_t>(level);
    scene = dynamic_cast<KindergartenAddSubScene*>(SceneAt(kKindergartenAddSubSlot));
    ASSERT_NE(scene, nullptr);
    MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
    change->Post();
    delete change;
  };
}

// The buttons are up about 7.5 s after the scene is entered at level 0.
constexpr int kButtonsUpMs = 9000;

// A click of the ended problem that reaches the thread after a level change is no answer: nothing is counted
// and the game is not told the problem was solved. The next problem is a subtraction of level 1.
TEST(KindergartenShow, AClickLeftOverFromALevelChangeIsNotAnAnswer) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 26000, /*harness=*/true);
  KindergartenAddSubScene* scene = nullptr;
  app.checks = {
      {100, EnterDirectly(app, scene)},
      {kButtonsUpMs,
       [&] {
         KindergartenSetupThread* thread = scene->SetupThread();
         ASSERT_TRUE(kindergarten::AcceptsAnswer(thread->StepState()));
         const int right = thread->RightButton();
         scene->HandleEvent(SceneEvent::kSetLevel, 1);
         EXPECT_EQ(thread->GetState(), MMCooperativeThread::kInactive);
         EXPECT_EQ(MMTheTaskManager->IsListed(thread), 0);
         thread->HandleEvent(kindergarten::kButtonClicked, static_cast<std::int16_t>(right));
         EXPECT_EQ(scene->Game()->IsProblemSolved(), 0);
         EXPECT_EQ(scene->LevelCounters()[0], 0);
         EXPECT_EQ(scene->LevelCounters()[1], 0);
       }},
      {kButtonsUpMs + 1000,
       [&] {
         for (int level = 0; level < 3; ++level) {
           EXPECT_EQ(CurrentProgress->GetRight(KindergartenAddSubScene::kProgressGroup, level), 0) << level;
           EXPECT_EQ(CurrentProgress->GetWrong(KindergartenAddSubScene::kProgressGroup, level), 0) << level;
         }
       }},
      {25000,
       [&] {
         KindergartenSetupThread* thread = scene->SetupThread();
         EXPECT_FALSE(thread->CurrentProblem().addition);
         EXPECT_TRUE(kindergarten::AcceptsAnswer(thread->StepState())) << thread->StepState();
         EXPECT_EQ(MMTheTaskManager->IsListed(thread), 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// A new problem asked for in the middle of a show ends that show: the thread is listed once, for the new one.
// A quit request stops the show at once, and the scene's exit leaves no thread of it on the task list.
TEST(KindergartenShow, ANewProblemRestartsTheShowAndQuitAndExitStopIt) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make(hub_road::Home(kButtonsUpMs + 3000), kButtonsUpMs + 7000, /*harness=*/true);
  KindergartenAddSubScene* scene = nullptr;
  KindergartenSetupThread* thread = nullptr;
  KindergartenGame* game = nullptr;
  app.checks = {
      {100, EnterDirectly(app, scene)},
      {3000,
       [&] {
         thread = scene->SetupThread();
         game = scene->Game();
         ASSERT_NE(thread->GetState(), MMCooperativeThread::kInactive);
         ASSERT_FALSE(kindergarten::AcceptsAnswer(thread->StepState()));
         scene->HandleEvent(kindergarten::kNewProblem, -1);
         EXPECT_EQ(thread->GetState(), MMCooperativeThread::kActive);
         EXPECT_EQ(thread->ItemsShown(), 0);
         // One node only: a single termination takes the thread off the list.
         thread->Terminate();
         EXPECT_EQ(MMTheTaskManager->IsListed(thread), 0);
         scene->HandleEvent(kindergarten::kNewProblem, -1);
       }},
      {kButtonsUpMs + 2000,
       [&] {
         EXPECT_TRUE(kindergarten::AcceptsAnswer(thread->StepState()));
         scene->HandleEvent(SceneEvent::kQuit, -1);
         EXPECT_EQ(thread->GetState(), MMCooperativeThread::kInactive);
         EXPECT_FALSE(kindergarten::AcceptsAnswer(thread->StepState()));
       }},
      {kButtonsUpMs + 6500,
       [&] {
         EXPECT_NE(app.CurrentScene(), scene);
         EXPECT_EQ(scene->SetupThread(), nullptr);
         EXPECT_EQ(MMTheTaskManager->IsListed(thread), 0);
         EXPECT_EQ(MMTheTaskManager->IsListed(game), 0);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// Data without talk animations for the show's talks: the show goes on silently and puts up its buttons.
TEST(KindergartenShow, WithoutTalkAnimationsTheShowStillPutsUpItsButtons) {
  RegisterNumberScenes();
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error,
                                       [](datakit::ScriptFileWriter& script, auto&) {
                                         script.record(L::kTalks) = datakit::ScriptRecordBuilder();
                                       }))
      << run.error;
  auto& app = run.Make("", kButtonsUpMs + 500, /*harness=*/true);
  KindergartenAddSubScene* scene = nullptr;
  app.checks = {
      {100, EnterDirectly(app, scene)},
      {kButtonsUpMs,
       [&] {
         KindergartenSetupThread* thread = scene->SetupThread();
         EXPECT_TRUE(kindergarten::AcceptsAnswer(thread->StepState())) << thread->StepState();
         EXPECT_FALSE(thread->Buttons()[0]->Artist()->IsHidden());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The hint: the game record's first hint for additions, its second for subtractions past the first level.
TEST(KindergartenHint, SubtractionsPastTheFirstLevelHaveAHintOfTheirOwn) {
  struct Case {
    int level;
    std::uint16_t animation;
  };
  // Level 0 asks additions only, level 1 subtractions only.
  for (const Case c : {Case{0, L::kTalkAnimation}, Case{1, L::kSubtractionHint}}) {
    RegisterNumberScenes();
    TitleRun run;
    // The game waits for an answer once the first problem's 10 s are over.
    auto& app = run.Make("", 12000, /*harness=*/true);
    KindergartenAddSubScene* scene = nullptr;
    app.checks = {
        {100, EnterDirectly(app, scene, c.level)},
        {11500, [&] { scene->Game()->HandleEvent(SceneEvent::kHint, -1); }},
        {11600,
         [&] {
           EXPECT_EQ(scene->Addition(), c.level == 0);
           MMAnimation* talk = scene->GetPresenter()->TalkingAnimation();
           ASSERT_NE(talk, nullptr);
           EXPECT_EQ(talk->ItemId(), c.animation) << "level " << c.level;
           EXPECT_NE(talk->IsRunning(), 0);
         }},
    };
    EXPECT_EQ(run.Run(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kindergarten, KindergartenRun,
                         testing::Values(SumCase{"RightFirst", false, "1,0,0,1"},
                                         SumCase{"WrongThenRight", true, "1,1,0,1"}),
                         [](const testing::TestParamInfo<SumCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
