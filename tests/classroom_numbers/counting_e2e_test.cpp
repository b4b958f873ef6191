// The counting game on the real title, headless: through the hub's door the objects are shown one by one,
// then the number buttons; a wrong number is crossed out, the right one is spoken and counted on group 1. Its
// thread and its hints are tried on the scene entered straight from the harness.
#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "classroom/numbers/counting/counting_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/events/event_command.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/sound/sound_sequence.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "framework/animation/mm_animation.h"
#include "framework/scene/artists/mm_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

using demo::lumora::CountingLayout;
using demo::lumora::DemoLayout;

struct CountingCase {
  const char* name;
  bool wrongFirst;
  std::string expected;
};

class CountingRun : public testing::TestWithParam<CountingCase> {};

TEST_P(CountingRun, TheButtonOfTheCountIsCountedOnTheGamesLine) {
  const CountingCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // Where the checks put the buttons to be clicked.
  constexpr int kWrongX = 560, kWrongY = 200, kRightX = 560, kRightY = 260;
  // Through the hub: the game stands from about 11.5 s; its objects are all shown by 15 s.
  constexpr int kWrongAt = 20500, kRightAt = 21500, kHomeAt = 28500;
  std::string script = hub_road::ToTheActivity(kCountingSlot);
  if (c.wrongFirst) script += Click(kWrongAt, kWrongX + 10, kWrongY + 10);
  script += Click(kRightAt, kRightX + 10, kRightY + 10);
  script += hub_road::Home(kHomeAt);
  auto& app = run.Make(script, kHomeAt + 3500);
  const auto progressFile = run.data.path() / "Data" / hub_road::kProgressFile;
  CountingScene* scene = nullptr;
  int wrongNumber = 0;
  app.checks = {
      {12500,
       [&] {
         scene = dynamic_cast<CountingScene*>(SceneTable[kCountingSlot]);
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Level(), 0);
       }},
      {kWrongAt - 500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         const int n = scene->Count();
         ASSERT_GE(n, 1);
         ASSERT_LE(n, 5);
         // Every object is on the board, each on its own place of the arrangement.
         ASSERT_EQ(scene->Thread()->Objects().size(), static_cast<std::size_t>(n));
         for (int i = 0; i < n; ++i) {
           EXPECT_EQ(run.PixelAt(CountingLayout::kPlaceX + CountingLayout::kPlaceStep * i + 10,
                                 CountingLayout::kPlaceY + 10),
                     CountingLayout::kObjectIndex)
               << i;
         }
         // Buttons 1..5 in the row, no more.
         for (int m = 1; m <= 8; ++m) {
           const MMPoint at = scene->NumberButton(m)->GetPosition();
           const int x = CountingLayout::kButtonX + CountingLayout::kButtonStep * (m - 1) + 5;
           EXPECT_EQ(run.PixelAt(x, CountingLayout::kButtonY + 5) == CountingLayout::kButtonIndex, m <= 5)
               << m;
           if (m <= 5) {
             EXPECT_EQ(at.x, x - 5);
           }
         }
         wrongNumber = n % 5 + 1;
         if (c.wrongFirst) scene->NumberButton(wrongNumber)->MoveTo({kWrongX, kWrongY});
       }},
      {kRightAt - 100,
       [&] {
         if (c.wrongFirst) {
           // The wrong number is crossed out where its button was, and counted as wrong.
           EXPECT_EQ(run.PixelAt(kWrongX + 2, kWrongY + 2), CountingLayout::kWrongIndex);
           EXPECT_EQ(CurrentProgress->GetWrong(CountingScene::kProgressGroup, 0), 1);
         }
         scene->NumberButton(scene->Count())->MoveTo({kRightX, kRightY});
       }},
      {kHomeAt + 3000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(scene->Thread(), nullptr);
         EXPECT_EQ(ProgressLine(progressFile, CountingScene::kProgressGroup, 0), c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// A level chosen while the objects appear stops the showing; the game's next problem replaces the objects
// while the thread is between two of them, and the new set is then shown whole with the new level's buttons.
TEST(CountingThread, ANewSetMadeWhileObjectsAppearIsShownWhole) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", 16000, /*harness=*/true);
  CountingScene* scene = nullptr;
  bool wasShowing = false;
  app.checks = {
      {100,
       [&] {
         ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
         PlayerLevel = 0;
         scene = dynamic_cast<CountingScene*>(SceneAt(kCountingSlot));
         ASSERT_NE(scene, nullptr);
         MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
         change->Post();
         delete change;
       }},
      {1000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         // A fresh set: whatever its count, its first object waits 600 ms to be shown.
         scene->HandleEvent(counting::kNewProblem, -1);
       }},
      {1300,
       [&] {
         wasShowing = scene->Thread()->IsShowing();
         scene->HandleEvent(SceneEvent::kSetLevel, 1);
       }},
      {1400,
       [&] {
         // Mid-set, at the new level, a new problem replaces the objects.
         scene->HandleEvent(counting::kNewProblem, -1);
       }},
      {15000,
       [&] {
         EXPECT_EQ(scene->Level(), 1);
         const int n = scene->Count();
         ASSERT_EQ(scene->Thread()->Objects().size(), static_cast<std::size_t>(n));
         for (const MMArtistApplicator* object : scene->Thread()->Objects())
           EXPECT_FALSE(object->GetArtist()->IsHidden());
         for (int m = 1; m <= 8; ++m) EXPECT_FALSE(scene->NumberButton(m)->IsHidden()) << m;
         EXPECT_FALSE(scene->Thread()->IsShowing());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(wasShowing) << "the level changed after the objects were shown: the case is not shown";
}

std::function<void()> EnterCounting(ObservedTitleApp& app, CountingScene*& scene) {
  return [&app, &scene] {
    ASSERT_EQ(CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD"), 0);
    PlayerLevel = 0;
    scene = dynamic_cast<CountingScene*>(SceneAt(kCountingSlot));
    ASSERT_NE(scene, nullptr);
    MMCommand* change = app.MakeChangeScenesCommand(scene, nullptr);
    change->Post();
    delete change;
  };
}

// The buttons are up by then: at most five objects, 600 ms apart.
constexpr int kButtonsUpMs = 5000;

// The first hint of a visit plays the game record's hint animation where the presenter stands; the next asks
// the counting question (a question phrase, then the objects' name) with the presenter moved to (146, 273).
TEST(CountingHint, FirstTheGamesHintThenTheQuestionWithTheObjectsName) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", kButtonsUpMs + 3000, /*harness=*/true);
  CountingScene* scene = nullptr;
  // The face of the talking figure where it stands by default, and where it asks the question.
  constexpr int kFaceX = 40, kFaceY = 28;
  const int kDefaultFaceX = Presenter::kDefaultPosition.x + kFaceX,
            kDefaultFaceY = Presenter::kDefaultPosition.y + kFaceY;
  const int kMovedFaceX = counting::kQuestionPosition.x + kFaceX,
            kMovedFaceY = counting::kQuestionPosition.y + kFaceY;
  constexpr int kFaceIndex = 24;
  app.checks = {
      {100, EnterCounting(app, scene)},
      {kButtonsUpMs, [&] { scene->Game()->HandleEvent(SceneEvent::kHint, -1); }},
      {kButtonsUpMs + 200,
       [&] {
         Presenter* presenter = scene->GetPresenter();
         ASSERT_NE(presenter->TalkingAnimation(), nullptr);
         EXPECT_EQ(presenter->TalkingAnimation()->ItemId(), CountingLayout::kHintAnimation);
         EXPECT_EQ(run.PixelAt(kDefaultFaceX, kDefaultFaceY), kFaceIndex);
       }},
      {kButtonsUpMs + 1000, [&] { scene->Game()->HandleEvent(SceneEvent::kHint, -1); }},
      {kButtonsUpMs + 1200,
       [&] {
         Presenter* presenter = scene->GetPresenter();
         EXPECT_EQ(presenter->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(demo::lumora::sound_id(demo::lumora::kGreetingSound)));
         EXPECT_EQ(run.PixelAt(kMovedFaceX, kMovedFaceY), kFaceIndex);
         EXPECT_NE(run.PixelAt(kDefaultFaceX, kDefaultFaceY), kFaceIndex);
       }},
      {kButtonsUpMs + 2800,
       [&] {
         // Then the name of the objects.
         EXPECT_EQ(scene->GetPresenter()->Sequence().Channel()->Current().GetId(),
                   static_cast<std::int16_t>(demo::lumora::sound_id(demo::lumora::kShortVoice)));
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// A hint asked for (the presenter clicked, or the time-out) while the right number is being spoken does not
// take the place of the talk whose end reports the answer: the answer is still counted.
TEST(CountingHint, AHintWhileTheRightNumberIsSpokenLeavesTheAnswerCounted) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make("", kButtonsUpMs + 4000, /*harness=*/true);
  CountingScene* scene = nullptr;
  app.checks = {
      {100, EnterCounting(app, scene)},
      {kButtonsUpMs,
       [&] {
         ASSERT_FALSE(scene->Thread()->IsShowing());
         scene->HandleEvent(counting::kNumberClicked, scene->Count());
         ASSERT_TRUE(scene->Answered());
       }},
      {kButtonsUpMs + 100, [&] { scene->Game()->HandleEvent(SceneEvent::kHint, -1); }},
      {kButtonsUpMs + 300, [&] { scene->Game()->HandleEvent(SceneEvent::kTimeout, -1); }},
      {kButtonsUpMs + 3000,
       [&] {
         EXPECT_EQ(CurrentProgress->GetRight(CountingScene::kProgressGroup, 0), 1);
         EXPECT_EQ(CurrentProgress->GetPlayed(CountingScene::kProgressGroup, 0), 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The demo's walk-through (a wrong number, then the right one at 17 s), left 0.2 s after the right number,
// while it is being said: by the home button, a level button or the window's close button. The answer the
// screen took is counted all the same, on the meter the next visit shows and in the progress file alike.
struct LeaveCase {
  const char* name;
  std::string leave;  // the harness line, at 17200 ms
  bool walkGoesHome;  // the walk's own home click, at 24 s, is kept: the child is still in the activity
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class CountingLeftWhileTheNumberIsSaid : public testing::TestWithParam<LeaveCase> {};

TEST_P(CountingLeftWhileTheNumberIsSaid, TheRightNumberIsCountedInTheFileAndOnTheMeter) {
  const LeaveCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // The walk's lines and the leaving one, in the order of their times (a line without one keeps its place).
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream tour(demo::lumora::counting_tour().second);
  for (std::string line; std::getline(tour, line);) {
    if (line.starts_with("24000 ") && !c.walkGoesHome) continue;
    const int ms = std::isdigit(static_cast<unsigned char>(line[0])) != 0 ? std::stoi(line)
                   : lines.empty()                                        ? 0
                                                                          : lines.back().first;
    lines.emplace_back(ms, line);
  }
  lines.emplace_back(17200, "17200 " + c.leave);
  std::ranges::stable_sort(lines, {}, &std::pair<int, std::string>::first);
  std::string script;
  for (const auto& line : lines) script += line.second + "\n";
  auto& app = run.Make(script, 34000);
  CountingScene* scene = nullptr;
  app.checks = {
      {16900,
       [&] {
         scene = dynamic_cast<CountingScene*>(SceneTable[kCountingSlot]);
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(CurrentProgress->GetWrong(CountingScene::kProgressGroup, 0), 1);
       }},
      {17150,
       [&] {
         ASSERT_NE(scene, nullptr);
         ASSERT_TRUE(scene->Answered()) << "the right number was not taken";
         EXPECT_NE(scene->GetPresenter()->IsBusy(), 0) << "the number is not being said";
         EXPECT_EQ(scene->LevelCounters()[0], 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "C.DAT", CountingScene::kProgressGroup, 0), "1,1,0,1");
}

INSTANTIATE_TEST_SUITE_P(
    Counting, CountingLeftWhileTheNumberIsSaid,
    testing::Values(
        LeaveCase{"Home", demo::lumora::TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40),
                  false},
        LeaveCase{"Level",
                  demo::lumora::TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28,
                                                  DemoLayout::kLevelY + 28),
                  true},
        LeaveCase{"WindowClosed", "close", false}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The demo's walk-through, left in the very moment its right number has been said: the game has the answer
// and has not judged it yet when a level button or the window's close button comes (or home). The answer is
// counted once, at the level it was given at, in the progress file.
struct SaidThenLeftCase {
  const char* name;
  std::function<void(TitleRun&, CountingScene*)> leave;
  bool walkGoesHome;  // the walk's own home click, at 24 s, is kept: the child is still in the activity
};

void PrintTo(const SaidThenLeftCase& c, std::ostream* out) {
  *out << c.name;
}

class CountingLeftAsTheNumberIsSaid : public testing::TestWithParam<SaidThenLeftCase> {};

TEST_P(CountingLeftAsTheNumberIsSaid, TheRightNumberIsCountedOnceAtItsLevel) {
  const SaidThenLeftCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  std::string script;
  std::istringstream tour(demo::lumora::counting_tour().second);
  for (std::string line; std::getline(tour, line);)
    if (c.walkGoesHome || !line.starts_with("24000 ")) script += line + "\n";
  auto& app = run.Make(script, 34000);
  app.checks = {{17200, [&] {
                   auto* scene = dynamic_cast<CountingScene*>(SceneTable[kCountingSlot]);
                   ASSERT_EQ(app.CurrentScene(), scene);
                   ASSERT_TRUE(scene->Answered()) << "the right number was not taken";
                   // The number's talk ends, as its end is told (a posted command), and the child leaves
                   // in the same frame.
                   EventCommand said(scene, counting::kRightNumberSpoken, -1);
                   said.Post();
                   c.leave(run, scene);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  const auto file = run.data.path() / "Data" / "C.DAT";
  EXPECT_EQ(ProgressLine(file, CountingScene::kProgressGroup, 0), "1,1,0,1");
  EXPECT_EQ(ProgressLine(file, CountingScene::kProgressGroup, 1), "0,0,0,0");
}

INSTANTIATE_TEST_SUITE_P(
    Counting, CountingLeftAsTheNumberIsSaid,
    testing::Values(SaidThenLeftCase{"Home",
                                     [](TitleRun&, CountingScene* scene) {
                                       EventCommand(scene, SceneEvent::kGoHome, -1).Post();
                                     },
                                     false},
                    SaidThenLeftCase{"Level",
                                     [](TitleRun&, CountingScene* scene) {
                                       EventCommand(scene, SceneEvent::kSetLevel, 1).Post();
                                     },
                                     true},
                    SaidThenLeftCase{"WindowClosed",
                                     [](TitleRun& run, CountingScene*) {
                                       plat::Event close;
                                       close.type = plat::EventType::Close;
                                       run.platform->schedule(run.platform->virtual_clock().now_ms(), close);
                                     },
                                     false}),
    [](const testing::TestParamInfo<SaidThenLeftCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Counting, CountingRun,
                         testing::Values(CountingCase{"RightFirst", false, "1,0,0,1"},
                                         CountingCase{"WrongThenRight", true, "1,1,0,1"}),
                         [](const testing::TestParamInfo<CountingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
