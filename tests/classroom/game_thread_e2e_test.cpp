// The game thread inside the running title: how an answer is judged and counted, which events may replace one
// the game has not taken yet, and that a game ended in any state unwinds and leaves no thread behind.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "test_activity.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using namespace test_activity;
using demo::lumora::DemoLayout;

// The opening check of each run here: ABCD signed in at level 0, then a fresh test activity entered.
std::function<void()> EnterTestActivity(TitleApp& app, std::unique_ptr<TestActivity>& activity) {
  return [&app, &activity] {
    CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD");
    PlayerLevel = 0;
    activity = std::make_unique<TestActivity>();
    MMCommand* change = app.MakeChangeScenesCommand(activity.get(), nullptr);
    change->Post();
    delete change;
  };
}

// A game whose feedback only records what it was asked to play.
class JudgingGame : public GameThread {
 public:
  using GameThread::GameThread;
  int SetUpProblem(int) override { return 1; }
  int PlayWrongRemark() override { return Played("wrong remark"); }
  int PlayEncouragement() override { return Played("encouragement"); }
  int PlayPraise() override { return Played("praise"); }
  int PlayMedalEarned() override { return Played("medal"); }
  int PlayMilestone() override { return Played("milestone"); }
  std::vector<std::string> played;

 private:
  int Played(const char* what) {
    played.emplace_back(what);
    return 1;
  }
};

// An activity scene that is never entered: only its level, group and meter are read.
class JudgingScene : public ActivityScene {
 public:
  JudgingScene(int group, int levelValue, int meterCount) {
    progressIndex = static_cast<std::uint8_t>(group);
    SetLevel(levelValue);
    if (meterCount >= 0) medalMeter = new MedalMeter(0, static_cast<std::int16_t>(meterCount), 100, {0, 0});
  }
  ~JudgingScene() override { delete medalMeter; }
};

TEST(GameJudging, EachAnswerIsCountedAndAnsweredAsItDeserves) {
  struct Case {
    const char* name;
    int meter;  // -1: no meter
    int right;
    int solved;
    std::vector<std::string> played;
    std::array<int, 4> counted;  // right, wrong, medals, played
    int meterAfter;
  };
  // The demo's medal target is 3.
  const Case cases[] = {
      {"wrong", 0, 0, 0, {"wrong remark"}, {0, 1, 0, 0}, 0},
      {"right, problem not solved yet", 0, 1, 0, {"encouragement"}, {1, 0, 0, 0}, 0},
      {"right and solved", 0, 1, 1, {"praise"}, {1, 0, 0, 1}, 1},
      {"the medal reached", 2, 1, 1, {"praise", "medal"}, {1, 0, 1, 1}, 3},
      {"past the medal", 3, 1, 1, {"praise"}, {1, 0, 0, 1}, 4},
      {"a milestone at twice the target", 5, 1, 1, {"praise", "milestone"}, {1, 0, 0, 1}, 6},
      {"solved without a meter", -1, 1, 1, {"praise"}, {1, 0, 0, 1}, -1},
  };
  TitleRun run;
  auto& app = run.Make("", 500);
  bool ran = false;
  app.checks.push_back({100, [&] {
                          ran = true;
                          for (const Case& c : cases) {
                            SCOPED_TRACE(c.name);
                            CurrentProgress->Clear();
                            JudgingScene scene(4, 1, c.meter);
                            auto* game = new JudgingGame(&scene, kGameRecord);
                            game->SetSolved(c.solved);
                            EXPECT_EQ(game->JudgeAnswer(static_cast<std::int16_t>(c.right)), 1);
                            EXPECT_EQ(game->played, c.played);
                            EXPECT_EQ(CurrentProgress->GetRight(4, 1), c.counted[0]);
                            EXPECT_EQ(CurrentProgress->GetWrong(4, 1), c.counted[1]);
                            EXPECT_EQ(CurrentProgress->GetMedals(4, 1), c.counted[2]);
                            EXPECT_EQ(CurrentProgress->GetPlayed(4, 1), c.counted[3]);
                            EXPECT_EQ(CurrentProgress->GetRight(4, 0) + CurrentProgress->GetWrong(4, 0), 0);
                            if (c.meter >= 0) {
                              EXPECT_EQ(scene.GetMedalMeter()->Count(), c.meterAfter);
                            }
                            EXPECT_EQ(game->IsProblemSolved(), c.solved != 0 && c.right == 0 ? 1 : 0);
                            MMObject* area = game->ClickArea();
                            delete game;
                            scene.Remove(area);
                            delete area;
                          }
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

// Events that arrive before the game runs again: every answer, level change, home and quit is kept, in the
// order they came; a lesser event (a hover, a finished talk, a hint request, a silence) is kept only while
// nothing else has come after it, and is dropped behind one of those.
TEST(GameJudging, PendingAnswersAreKeptInOrderAndLesserEventsGiveWay) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> kept;
  };
  const Case cases[] = {
      {"answer then hover", {25, 6}, {25}},       {"answer then talk done", {25, 58}, {25}},
      {"answer then hint", {25, 36}, {25}},       {"answer then silence", {25, 45}, {25}},
      {"answer then answer", {25, 25}, {25, 25}}, {"answer, hover, answer", {25, 6, 25}, {25, 25}},
      {"answer then level", {25, 1}, {25, 1}},    {"answer then home", {25, 2}, {25, 2}},
      {"talk done then answer", {58, 25}, {25}},  {"level then answer", {1, 25}, {1, 25}},
      {"hint then talk done", {36, 58}, {58}},
  };
  TitleRun run;
  auto& app = run.Make("", 500);
  bool ran = false;
  app.checks.push_back({100, [&] {
                          ran = true;
                          for (const Case& c : cases) {
                            SCOPED_TRACE(c.name);
                            JudgingScene scene(0, 0, -1);
                            auto* game = new JudgingGame(&scene, kGameRecord);
                            for (std::uint8_t code : c.codes) game->HandleEvent(code, 1);
                            EXPECT_EQ(game->PendingCodes(), c.kept);
                            EXPECT_EQ(game->LastCode(), c.kept.back());
                            MMObject* area = game->ClickArea();
                            delete game;
                            scene.Remove(area);
                            delete area;
                          }
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(ran);
}

// However a game is ended, its body returns (every wait answers 0 and nothing more plays), no thread is left,
// and the answers counted so far are in the progress file.
TEST(GameEnding, AGameEndedInAnyStateUnwindsAndSaves) {
  struct Case {
    const char* name;
    std::string script;       // input besides the answers
    int endAt;                // a check at this time ends the game another way (0: the script does)
    std::uint8_t sceneEvent;  // what that check sends to the scene (255: change scene to the hub)
    int answers;              // right answers clicked at 2700 and wrong ones at 3000 (1 each when set)
    const char* line;         // the progress line after the run ("(no file)": none written)
    bool programEnds;         // the program ends with the game (quit, window closed)
  };
  const int homeX = DemoLayout::kHomeX + 32, homeY = DemoLayout::kHomeY + 40;
  const int levelX = DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28, levelY = DemoLayout::kLevelY + 28;
  const std::string home = "3500 click " + std::to_string(homeX) + " " + std::to_string(homeY) + "\n";
  const Case cases[] = {
      // During the intro the game's click area covers the screen (a click skips the talk), so the scene is
      // left another way.
      {"a scene change during the intro", "", 400, 255, 0, "(no file)", false},
      {"home during the praise", home, 0, 0, 1, "1,1,0,1", false},
      {"a scene change while the level is announced",
       "3300 click " + std::to_string(levelX) + " " + std::to_string(levelY) + "\n", 3500, 255, 1, "1,1,0,1",
       false},
      {"quit while waiting for an answer", "", 3500, SceneEvent::kQuit, 0, "(no file)", true},
      {"the window closed during the praise", "3500 close\n", 0, 0, 1, "1,1,0,1", true},
      {"a scene change during the closing talk",
       "3300 click " + std::to_string(Centre(kFinishBox.left, kFinishBox.right)) + " " +
           std::to_string(Centre(kFinishBox.top, kFinishBox.bottom)) + "\n",
       3500, 255, 0, "(no file)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
    std::string script;
    if (c.answers > 0) {
      script += "2700 click " + std::to_string(Centre(kWrongBox.left, kWrongBox.right)) + " " +
                std::to_string(Centre(kWrongBox.top, kWrongBox.bottom)) + "\n";
      script += "3000 click " + std::to_string(Centre(kRightBox.left, kRightBox.right)) + " " +
                std::to_string(Centre(kRightBox.top, kRightBox.bottom)) + "\n";
    }
    script += c.script;
    auto& app = run.Make(script, 5000);
    std::unique_ptr<TestActivity> activity;
    app.checks.push_back({100, EnterTestActivity(app, activity)});
    app.checks.push_back({300, [&] { EXPECT_EQ(TestGame::runningBodies, 1); }});
    if (c.endAt != 0) {
      app.checks.push_back({static_cast<std::uint32_t>(c.endAt), [&] {
                              ASSERT_EQ(app.CurrentScene(), activity.get());
                              ASSERT_NE(activity->Game(), nullptr);
                              EXPECT_EQ(TestGame::runningBodies, 1);
                              if (c.sceneEvent == 255) {
                                activity->GoToHub();
                              } else {
                                EventCommand(activity.get(), c.sceneEvent, -1).Post();
                              }
                            }});
    }
    if (c.programEnds) {
      app.MustEndBefore(4500, "the program went on after the game ended");
    } else {
      app.checks.push_back({4500, [&] {
                              EXPECT_NE(app.CurrentScene(), activity.get());
                              EXPECT_EQ(TestGame::runningBodies, 0);
                            }});
    }
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(TestGame::runningBodies, 0);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->Game(), nullptr);
    EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "ABCD.DAT", kProgressGroup, 0), c.line);
    activity.reset();
    TestGame::runningBodies = 0;
  }
}

}  // namespace

namespace {

std::string ClickAt(int time, const MMRect& box) {
  return title_script::Click(time, Centre(box.left, box.right), Centre(box.top, box.bottom));
}

// What the child does to a running game, and when the game sets up its problems because of it.
TEST(GameFlow, AClickALevelChangeAndAHintRequestChangeTheGamesCourse) {
  struct Case {
    const char* name;
    std::string script;
    std::function<void(TestActivity&)> at3300;   // besides the script, at 3300 ms
    std::vector<std::int32_t> earliest, latest;  // bounds of each problem's set-up time
    bool questionAt3700;                         // the question figure shows at 3700 ms
  };
  const int levelX = DemoLayout::kLevelX + 2 * DemoLayout::kLevelStep + 28, levelY = DemoLayout::kLevelY + 28;
  const Case cases[] = {
      // Without a click the intro and the long instructions (600 ms each) come before the first problem.
      {"no click", "", nullptr, {1200}, {1400}, false},
      // A click during the intro ends it and skips the instructions.
      {"a click during the intro", "400 click 320 240\n", nullptr, {400}, {700}, false},
      // The level change ends the problem; after the announcement (0.5 s) a new one comes, without the
      // question again (the game has one question row).
      {"a level change while waiting",
       "3000 click " + std::to_string(levelX) + " " + std::to_string(levelY) + "\n",
       nullptr,
       {1200, 3400},
       {1400, 3700},
       false},
      // A hint request during the praise cuts it short; the judgement goes on to the next problem.
      {"a hint request during the praise",
       ClickAt(3000, kRightBox),
       [](TestActivity& activity) { activity.Game()->HandleEvent(SceneEvent::kHint, -1); },
       {1200, 3250},
       {1400, 3450},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
    auto& app = run.Make(c.script, 4000);
    std::unique_ptr<TestActivity> activity;
    std::vector<TestGame::Problem> problems;
    app.checks = {
        {100, EnterTestActivity(app, activity)},
        {3300,
         [&] {
           if (c.at3300) c.at3300(*activity);
         }},
        {3700,
         [&] {
           EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY) == kQuestionIndex, c.questionAt3700);
           problems = activity->game->problems;
         }},
    };
    EXPECT_EQ(run.Run(), 1);
    ASSERT_EQ(problems.size(), c.earliest.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_GE(problems[i].time, c.earliest[i]) << i;
      EXPECT_LE(problems[i].time, c.latest[i]) << i;
    }
    activity.reset();
    TestGame::runningBodies = 0;
  }
}

}  // namespace

namespace {

// The window closes while the medal screen is up and the game waits for it: the screen goes with the scene
// without its close command, the game unwinds, and the medal is in the file.
TEST(GameEnding, TheWindowClosedDuringTheMedalScreen) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
  auto& app = run.Make(ClickAt(3000, kRightBox) + "8500 close\n", 10000);
  std::unique_ptr<TestActivity> activity;
  bool medalShown = false;
  app.checks = {
      {100, EnterTestActivity(app, activity)},
      // One step short of the medal, so that the next solved problem earns it.
      {2900, [&] { activity->GetMedalMeter()->Set(0, demo::lumora::ActivityLayout::kMedalTarget - 1); }},
      {8000,
       [&] {
         medalShown = run.PixelAt(demo::lumora::ActivityLayout::kMedalX + 30,
                                  demo::lumora::ActivityLayout::kMedalY + 280) == demo::lumora::kBoardIndex;
         EXPECT_EQ(TestGame::runningBodies, 1);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(medalShown);
  EXPECT_EQ(TestGame::runningBodies, 0);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "ABCD.DAT", kProgressGroup, 0), "1,0,1,1");
  activity.reset();
  TestGame::runningBodies = 0;
}

}  // namespace

namespace {

// An answer clicked while the game is not waiting (here in the pause before the first question) is kept for
// the game; the question's end, which ranks below it, must still wake the game so that the answer is judged
// and hints, pressed or after a silence, come again.
TEST(GameFlow, AnAnswerBeforeTheQuestionIsJudgedAndHintsStillCome) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
  auto& app = run.Make(ClickAt(1500, kWrongBox), 38000);
  std::unique_ptr<TestActivity> activity;
  int wrongAtQuestionEnd = -1;
  bool pressedHintShown = false;
  std::vector<std::uint32_t> hintTimes;
  app.checks = {
      {100, EnterTestActivity(app, activity)},
      {1550,
       [&] {
         // The click came before the question, while the game was not waiting.
         ASSERT_EQ(activity->game->problems.size(), 1u);
         EXPECT_FALSE(activity->Game()->IsWaiting());
       }},
      {3000, [&] { wrongAtQuestionEnd = CurrentProgress->GetWrong(kProgressGroup, 0); }},
      {5000, [&] { activity->Game()->HandleEvent(SceneEvent::kHint, -1); }},
      {5300, [&] { pressedHintShown = run.PixelAt(kFigureCentreX, kFigureCentreY) == kHintIndex; }},
  };
  for (std::uint32_t t = 6000; t < 38000; t += 100)
    app.checks.push_back({t, [&run, &hintTimes, t] {
                            if (run.PixelAt(kFigureCentreX, kFigureCentreY) == kHintIndex)
                              hintTimes.push_back(t);
                          }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(wrongAtQuestionEnd, 1);
  EXPECT_TRUE(pressedHintShown);
  // The pressed hint's end starts the silence again: the next hint comes 30 s later, not before.
  ASSERT_FALSE(hintTimes.empty());
  EXPECT_GE(hintTimes.front(), 35000u);
  EXPECT_LE(hintTimes.front(), 36500u);
  activity.reset();
  TestGame::runningBodies = 0;
}

}  // namespace

namespace {

// A game that asks its question while it sets up the problem, as a talk it waits for: the talk's end wakes
// the game through its own wait, and no event follows it.
class TalkingSetUpGame : public TestGame {
 public:
  using TestGame::TestGame;
  int SetUpProblem(int first) override {
    TestGame::SetUpProblem(first);
    return PlayAndWait(kQuestionAnimation, 0);
  }
  int AskQuestion(int) override { return 1; }
};

class TalkingSetUpActivity : public TestActivity {
 public:
  void Enter() override {
    TestActivity::Enter();
    game = new TalkingSetUpGame(this, kGameRecord);
    StartGame(game);
  }
};

// An answer clicked while such a question is asked is judged when the question ends, not at the next hover or
// hint time-out.
TEST(GameFlow, AnAnswerDuringAQuestionTheGameWaitsForIsJudgedWhenItEnds) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
  // The first problem is set up at about 1.2 s and its question plays for 0.6 s.
  auto& app = run.Make(ClickAt(1400, kWrongBox), 3500);
  std::unique_ptr<TalkingSetUpActivity> activity;
  int wrongDuringQuestion = -1;
  int wrongAfter = -1;
  app.checks = {
      {100,
       [&] {
         CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD");
         PlayerLevel = 0;
         activity = std::make_unique<TalkingSetUpActivity>();
         MMCommand* change = app.MakeChangeScenesCommand(activity.get(), nullptr);
         change->Post();
         delete change;
       }},
      {1500,
       [&] {
         ASSERT_EQ(activity->game->problems.size(), 1u);
         EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY), kQuestionIndex);
         wrongDuringQuestion = CurrentProgress->GetWrong(kProgressGroup, 0);
       }},
      {3000, [&] { wrongAfter = CurrentProgress->GetWrong(kProgressGroup, 0); }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(wrongDuringQuestion, 0);
  EXPECT_EQ(wrongAfter, 1);
  activity.reset();
  TestGame::runningBodies = 0;
}

}  // namespace

namespace {

// The talking set-up game, noting each answer it judges.
class NotingTalkingSetUpGame : public TalkingSetUpGame {
 public:
  using TalkingSetUpGame::TalkingSetUpGame;
  int JudgeAnswer(std::int16_t right) override {
    judged.push_back(right);
    return TalkingSetUpGame::JudgeAnswer(right);
  }
  std::vector<int> judged;
};

class NotingTalkingSetUpActivity : public TestActivity {
 public:
  void Enter() override {
    TestActivity::Enter();
    game = noting = new NotingTalkingSetUpGame(this, kGameRecord);
    StartGame(game);
  }
  NotingTalkingSetUpGame* noting = nullptr;
};

// Answers clicked one after another while the game waits for a talk are each judged and counted when it ends,
// in the order they were given: none replaces the one before it.
TEST(GameFlow, AnswersGivenWhileTheGameWaitsAreEachJudgedInOrder) {
  TitleRun run;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), run.error, AddData)) << run.error;
  // The first problem is set up at about 1.2 s and its question plays for 0.6 s.
  auto& app = run.Make(ClickAt(1400, kWrongBox) + ClickAt(1500, kWrongBox) + ClickAt(1600, kRightBox), 3500);
  std::unique_ptr<NotingTalkingSetUpActivity> activity;
  std::vector<int> judgedDuringQuestion, judged;
  std::array<int, 3> counted{};
  app.checks = {
      {100,
       [&] {
         CurrentProgress->Open(app.SaveDirectory(), "ABCD.DAT", "ABCD");
         PlayerLevel = 0;
         activity = std::make_unique<NotingTalkingSetUpActivity>();
         MMCommand* change = app.MakeChangeScenesCommand(activity.get(), nullptr);
         change->Post();
         delete change;
       }},
      {1700,
       [&] {
         ASSERT_EQ(activity->game->problems.size(), 1u);
         EXPECT_EQ(run.PixelAt(kFigureCentreX, kFigureCentreY), kQuestionIndex);
         judgedDuringQuestion = activity->noting->judged;
       }},
      {3400,
       [&] {
         judged = activity->noting->judged;
         counted = {CurrentProgress->GetRight(kProgressGroup, 0),
                    CurrentProgress->GetWrong(kProgressGroup, 0),
                    CurrentProgress->GetPlayed(kProgressGroup, 0)};
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(judgedDuringQuestion, std::vector<int>{});
  EXPECT_EQ(judged, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(counted, (std::array<int, 3>{1, 2, 1})) << "right, wrong, solved";
  activity.reset();
  TestGame::runningBodies = 0;
}

}  // namespace
