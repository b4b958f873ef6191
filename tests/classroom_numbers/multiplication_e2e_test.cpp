// The multiplication drill on the real title, headless: through the hub's door a 2 x 3 problem is built on
// the board, a click on a numbered button is judged, and going home writes the child's counts to the progress
// file.
#include <string>

#include "classroom/numbers/multiplication/answer_choices.h"
#include "classroom/numbers/multiplication/multiplication_game.h"
#include "classroom/numbers/multiplication/multiplication_scene.h"
#include "classroom/numbers/multiplication/multiplication_setup_thread.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/labels.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/numbers/lumora_demo_multiplication.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

using demo::lumora::MultiplicationLayout;
namespace dc = datakit::classroom;
using demo::lumora::DemoLayout;

struct DrillCase {
  const char* name;
  std::vector<int> answers;  // the numbers clicked, in order, once the board is built
  std::string expected;      // right,wrong,medals,played on group 0 level 0
};

class MultiplicationRun : public testing::TestWithParam<DrillCase> {};

TEST_P(MultiplicationRun, TheChosenNumbersAreJudgedAndCountedOnTheDrillsLine) {
  const DrillCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // Through the hub: the drill stands from about 11.5 s and builds its first problem for 15 s.
  // The buttons' places are shuffled: each click is aimed by a check just before it, through the scene.
  constexpr int kFirstClick = 28500, kClickStep = 1500;
  const int homeAt = kFirstClick + kClickStep * static_cast<int>(c.answers.size()) + 6000;
  std::string script = hub_road::ToTheActivity(kMultiplicationSlot);
  // Placeholder clicks are replaced by moving the buttons under fixed points (see below).
  for (std::size_t i = 0; i < c.answers.size(); ++i)
    script += Click(kFirstClick + kClickStep * static_cast<int>(i), 320, 240);
  script += hub_road::Home(homeAt);
  auto& app = run.Make(script, static_cast<std::uint32_t>(homeAt + 3500));
  const auto progressFile = run.data.path() / "Data" / hub_road::kProgressFile;
  MultiplicationScene* scene = nullptr;
  app.checks.push_back({12500, [&] {
                          scene = dynamic_cast<MultiplicationScene*>(SceneTable[kMultiplicationSlot]);
                          ASSERT_NE(scene, nullptr);
                          ASSERT_EQ(app.CurrentScene(), scene);
                          EXPECT_EQ(scene->Level(), 0);
                        }});
  app.checks.push_back(
      {kFirstClick - 500, [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->FactorA(), 2);
         EXPECT_EQ(scene->FactorB(), 3);
         // The 2 x 3 grid is on the board: both rows, first and last column.
         for (const dc::Point row : {MultiplicationLayout::kFirstRow, MultiplicationLayout::kSecondRow})
           for (int j : {0, 2})
             EXPECT_EQ(run.PixelAt(row.x + MultiplicationLayout::kFirstColumn +
                                       MultiplicationLayout::kColumnStep * j + 20,
                                   row.y + 20),
                       MultiplicationLayout::kCellIndex)
                 << row.y << " " << j;
         AnswerChoices* choices = scene->SetupThread()->Choices();
         ASSERT_NE(choices, nullptr);
         ASSERT_EQ(choices->Values().size(), 3u);
         EXPECT_EQ(choices->Values()[0], 6);
         EXPECT_EQ(choices->Values()[1], 5);
       }});
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    // Puts the button of the number to click under the scripted click.
    app.checks.push_back(
        {static_cast<std::uint32_t>(kFirstClick + kClickStep * static_cast<int>(i) - 100), [&, i] {
           AnswerChoices* choices = scene->SetupThread()->Choices();
           ASSERT_NE(choices, nullptr);
           for (std::size_t k = 0; k < choices->Values().size(); ++k) {
             const bool target = choices->Values()[k] == c.answers[i];
             choices->Buttons()[k]->MoveTo(target ? MMPoint{290, 220} : MMPoint{20, 300 + 0});
           }
         }});
  }
  app.checks.push_back({static_cast<std::uint32_t>(homeAt - 200), [&] {
                          EXPECT_EQ(CurrentProgress->GetRight(0, 0), c.expected[0] - '0');
                          EXPECT_EQ(scene->Game() != nullptr, true);
                        }});
  app.checks.push_back({static_cast<std::uint32_t>(homeAt + 3000), [&] {
                          EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
                          EXPECT_EQ(ProgressLine(progressFile, 0, 0), c.expected);
                        }});
  EXPECT_EQ(run.Run(), 1);
}

// A level chosen while the picture builds stops the build at once; the meter shows the new level's count; the
// next problem builds again at the new level; home mid-build leaves no thread of the drill behind.
TEST(MultiplicationWorker, ALevelChangeStopsTheBuildAndTheVisitEndsWithNothingRunning) {
  RegisterNumberScenes();
  TitleRun run;
  constexpr int kHomeAt = 30000;
  auto& app = run.Make(Click(kHomeAt, DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), kHomeAt + 3000,
                       /*harness=*/true);
  MultiplicationScene* scene = nullptr;
  bool wasBuilding = false;
  app.checks = {
      {100,
       [&] {
         ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
         PlayerLevel = 0;
         scene = dynamic_cast<MultiplicationScene*>(SceneAt(kMultiplicationSlot));
         ASSERT_NE(scene, nullptr);
         MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
         change->Post();
         delete change;
       }},
      {700,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         scene->LevelCounters()[1] = 2;
         wasBuilding = scene->SetupThread()->GetState() != MMCooperativeThread::kInactive;
         scene->HandleEvent(SceneEvent::kSetLevel, 1);
         EXPECT_EQ(scene->SetupThread()->GetState(), MMCooperativeThread::kInactive);
         EXPECT_EQ(scene->SetupThread()->Choices(), nullptr);
         EXPECT_EQ(scene->Level(), 1);
         EXPECT_EQ(scene->GetMedalMeter()->Kind(), 1);
         EXPECT_EQ(scene->GetMedalMeter()->Count(), 2);
       }},
      {kHomeAt - 1000,
       [&] {
         // The game set up a new problem after the level change, and it was built with its buttons.
         ASSERT_NE(scene->SetupThread()->Choices(), nullptr);
         EXPECT_EQ(scene->SetupThread()->Choices()->Values().front(), 6);
         EXPECT_EQ(scene->Level(), 1);
       }},
      {kHomeAt + 2500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(scene->SetupThread(), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(wasBuilding) << "the level changed after the build had ended: the case is not shown";
}

INSTANTIATE_TEST_SUITE_P(Drill, MultiplicationRun,
                         testing::Values(DrillCase{"RightFirst", {6}, "1,0,0,1"},
                                         DrillCase{"WrongThenRight", {5, 6}, "1,1,0,1"}),
                         [](const testing::TestParamInfo<DrillCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
