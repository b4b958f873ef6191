// The box quiz on the real title, headless, through the hub: a child signs in, opens the quiz's door, clicks
// the question area, rests on a box, clicks a box, goes home; the child's progress file then holds the counts
// on group 5. And the demo's walk-through of the quiz, played whole.
#include <fstream>
#include <string>

#include "classroom/numbers/box_quiz/box_quiz_game.h"
#include "classroom/numbers/box_quiz/box_quiz_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/presenter/presenter.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_box_quiz.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/mm_applicator.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::BoxQuizLayout;
using demo::lumora::DemoLayout;
using demo::lumora::TourScript;
using L = BoxQuizLayout;

int BoxX(int place) {
  return L::kPlaceX[place] + 50;
}
int BoxY(int place) {
  return L::kPlaceY[place] + 50;
}

// The right box (the first) at the left place, the other at the right one, whatever the shuffle chose.
void PutRightBoxLeft(BoxQuizScene& scene) {
  for (int place = 0; place < 2; ++place)
    scene.Boxes()[static_cast<std::size_t>(place)]->MoveTo(
        {static_cast<std::int16_t>(L::kPlaceX[place]), static_cast<std::int16_t>(L::kPlaceY[place])});
}

// The quiz in its slot, which must show two boxes: they are put with the right one on the left. When it is
// not so, the test fails with the reason and the run ends here: no later check meets a quiz that is not
// there.
BoxQuizScene* FindQuizOfTwoBoxes(ObservedTitleApp& app) {
  auto* scene = dynamic_cast<BoxQuizScene*>(SceneAt(kBoxQuizSlot));
  const std::size_t boxes = scene != nullptr ? scene->Boxes().size() : 0;
  if (boxes == 2) {
    PutRightBoxLeft(*scene);
    return scene;
  }
  ADD_FAILURE() << (scene == nullptr ? std::string("no box quiz in its slot")
                                     : "the quiz shows " + std::to_string(boxes) + " boxes, not two");
  app.RequestQuit();
  return nullptr;
}

struct QuizCase {
  const char* name;
  bool wrongFirst;
  std::string expected;
};

class BoxQuizThroughTheHub : public testing::TestWithParam<QuizCase> {};

TEST_P(BoxQuizThroughTheHub, TheRightBoxIsCountedOnGroupFive) {
  const QuizCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  TourScript script("box quiz");
  script.sign_in_and_open_door('B', kBoxQuizSlot);
  script.line(11400, TourScript::click(320, 240));
  // Before the question is asked, the boxes take no click.
  script.line(13500, TourScript::click(BoxX(0), BoxY(0)));
  script.line(14000, TourScript::click((L::kAreaLeft + L::kAreaRight) / 2, L::kAreaTop + 20));
  // The question and the first question's hint take about 2.3 s.
  script.line(16700, "move 320 450");
  script.line(16800, "move " + std::to_string(BoxX(0)) + " " + std::to_string(BoxY(0)));
  // The pointer reaches each box a moment before its click, as a mouse does: the wrong click comes while the
  // game rests on the hover of its box, the right one before the game has taken the wrong one.
  if (c.wrongFirst) {
    script.line(18400, "move " + std::to_string(BoxX(1)) + " " + std::to_string(BoxY(1)));
    script.line(18500, TourScript::click(BoxX(1), BoxY(1)));
    script.line(18900, "move " + std::to_string(BoxX(0)) + " " + std::to_string(BoxY(0)));
  }
  script.line(19000, TourScript::click(BoxX(0), BoxY(0)));
  // A second box clicked in the same moment, before the game has taken the answer, changes nothing.
  if (!c.wrongFirst) script.line(19000, TourScript::click(BoxX(1), BoxY(1)));
  script.line(29000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  script.line(30000, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 33500);
  const auto progressFile = run.data.path() / "Data" / "B.DAT";
  BoxQuizScene* scene = nullptr;
  app.checks = {
      {13400,
       [&] {
         scene = dynamic_cast<BoxQuizScene*>(SceneAt(kBoxQuizSlot));
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_EQ(scene->Boxes().size(), 2u);
         EXPECT_FALSE(scene->BoxesActive());
         PutRightBoxLeft(*scene);
       }},
      {13900,
       [&] {
         EXPECT_EQ(CurrentProgress->GetRight(BoxQuizScene::kProgressGroup, 0), 0);
         EXPECT_EQ(CurrentProgress->GetWrong(BoxQuizScene::kProgressGroup, 0), 0);
       }},
      {14100,
       [&] {
         // The question is being asked; from now on the boxes take clicks.
         EXPECT_TRUE(scene->BoxesActive());
         EXPECT_NE(scene->GetPresenter()->IsBusy(), 0);
         EXPECT_TRUE(scene->Game()->Quiet());
       }},
      {15200,
       [&] {
         EXPECT_FALSE(scene->Game()->Quiet());
         EXPECT_FALSE(scene->Game()->FirstQuestionHintPending());
       }},
      {17300, [&] { EXPECT_FALSE(scene->Game()->Talking()) << "named before the pointer rested 700 ms"; }},
      {17700,
       [&] {
         // Rested on the right box: its name is said.
         EXPECT_EQ(scene->HoveredValue(), scene->RightObject());
         EXPECT_TRUE(scene->Game()->Talking());
       }},
      {18800,
       [&] {
         if (!c.wrongFirst) return;
         // The wrong box is marked, and marked it stays out of the game.
         EXPECT_EQ(scene->Boxes()[1]->Value(), -1);
         EXPECT_EQ(run.PixelAt(L::kPlaceX[1] + 8, L::kPlaceY[1] + 8), L::kMarkIndex);
       }},
      {20500,
       [&] {
         // The reveal: the boxes' pictures are gone, the right object is counted.
         EXPECT_TRUE(scene->Boxes()[0]->Frame()->IsHidden());
         EXPECT_EQ(CurrentProgress->GetRight(BoxQuizScene::kProgressGroup, 0), 1);
         EXPECT_EQ(CurrentProgress->GetWrong(BoxQuizScene::kProgressGroup, 0), c.wrongFirst ? 1 : 0);
         EXPECT_EQ(scene->LevelCounters()[0], 1);
         if (!c.wrongFirst) {
           EXPECT_NE(scene->Boxes()[1]->Value(), -1);
         }
       }},
      {32500,
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(ProgressLine(progressFile, BoxQuizScene::kProgressGroup, 0), c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(BoxQuiz, BoxQuizThroughTheHub,
                         testing::Values(QuizCase{"RightBox", false, "1,0,0,1"},
                                         QuizCase{"WrongBoxFirst", true, "1,1,0,1"}),
                         [](const testing::TestParamInfo<QuizCase>& info) {
                           return std::string(info.param.name);
                         });

// A level chosen during the reveal ends it; the new level's question has its layout's three boxes.
TEST(BoxQuizLevel, ALevelChosenDuringTheRevealBringsTheNewLevelsBoxes) {
  RegisterNumberScenes();
  TitleRun run;
  TourScript script("box quiz, a level during the reveal");
  script.sign_in_and_open_door('B', kBoxQuizSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(14000, TourScript::click((L::kAreaLeft + L::kAreaRight) / 2, L::kAreaTop + 20));
  // The pointer has rested on the box (and heard its name) before the click, which is then judged at once.
  script.line(16000, "move " + std::to_string(BoxX(0)) + " " + std::to_string(BoxY(0)));
  script.line(17000, TourScript::click(BoxX(0), BoxY(0)));
  script.line(17600,
              TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28));
  auto& app = run.Make(script.named("").second, 24000);
  BoxQuizScene* scene = nullptr;
  bool revealing = false;
  app.checks = {
      {13400, [&] { scene = FindQuizOfTwoBoxes(app); }},
      {17550,
       [&] {
         revealing = scene->Game()->RevealAnimation() != nullptr && scene->Boxes()[0]->Frame()->IsHidden();
       }},
      {23500,
       [&] {
         EXPECT_EQ(scene->Level(), 1);
         EXPECT_EQ(scene->Boxes().size(), 3u);
         EXPECT_TRUE(scene->AnswerPicture()->GetArtist()->IsHidden());
         for (const QuizBox* box : scene->Boxes()) EXPECT_FALSE(box->Frame()->IsHidden());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_TRUE(revealing) << "the level came outside the reveal: the case is not shown";
}

TEST(BoxQuizWalk, TheDemosWalkThroughCountsOneWrongAndOneRightBox) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make(demo::lumora::box_quiz_tour().second, 60000);
  (void)app;
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "B.DAT", BoxQuizScene::kProgressGroup, 0), "1,1,0,1");
}

}  // namespace

namespace {

// Three questions answered right at the first level earn the medal: the medal screen shows; it is closed, the
// child goes home, and the progress file holds three right answers, three played problems and the medal.
TEST(BoxQuizMedal, ThreeRightBoxesEarnTheMedalThatTheProgressFileKeeps) {
  using demo::lumora::ActivityLayout;
  RegisterNumberScenes();
  TitleRun run;
  TourScript script("box quiz, to the medal");
  script.sign_in_and_open_door('B', kBoxQuizSlot);
  script.line(11400, TourScript::click(320, 240));
  auto& app = run.Make(script.named("").second, 60000);
  BoxQuizScene* scene = nullptr;
  std::uint16_t asked = 0;  // the question whose answer is on its way
  int answered = 0;
  std::uint32_t medalShownAt = 0;
  app.checks.push_back({13000, [&] {
                          scene = dynamic_cast<BoxQuizScene*>(SceneAt(kBoxQuizSlot));
                          ASSERT_NE(scene, nullptr);
                          ASSERT_EQ(app.CurrentScene(), scene);
                        }});
  for (std::uint32_t t = 13100; t < 50000; t += 100) {
    app.checks.push_back(
        {t, [&, t] {
           if (app.CurrentScene() != scene) return;
           // The medal screen: closed, then home.
           if (medalShownAt == 0 && run.PixelAt(ActivityLayout::kMedalX + 30,
                                                ActivityLayout::kMedalY + 280) == demo::lumora::kBoardIndex) {
             medalShownAt = t;
             EXPECT_EQ(answered, 3);
             EXPECT_EQ(CurrentProgress->GetMedals(BoxQuizScene::kProgressGroup, 0), 1);
             run.ClickAt(t + 300, ActivityLayout::kCloseX + 60, ActivityLayout::kMedalButtonY + 25);
             run.ClickAt(t + 3000, DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30);
           }
           // Each new question: the right box is put in the first place, the question asked, the right box
           // clicked.
           if (answered == 3 || scene->Boxes().empty() || scene->RightObject() == asked ||
               scene->BoxesActive())
             return;
           asked = scene->RightObject();
           int place = 1;
           for (QuizBox* box : scene->Boxes()) {
             const int at = box->Value() == asked ? 0 : place++;
             box->MoveTo(
                 {static_cast<std::int16_t>(L::kPlaceX[at]), static_cast<std::int16_t>(L::kPlaceY[at])});
           }
           run.ClickAt(t + 500, (L::kAreaLeft + L::kAreaRight) / 2, L::kAreaTop + 20);
           run.ClickAt(t + 4000, BoxX(0), BoxY(0));
           ++answered;
         }});
  }
  app.checks.push_back({55000, [&] {
                          EXPECT_NE(medalShownAt, 0u) << "the medal screen never showed";
                          EXPECT_EQ(app.CurrentScene(), TheHubScene);
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "B.DAT", BoxQuizScene::kProgressGroup, 0), "3,0,1,3");
}

}  // namespace

namespace {

// The pointer jumps onto a box in one move (as a mouse thrown across the table, or a driver with no steps
// between) and the button goes down a moment later: at once, after 20, 50, 150 or 400 ms, while the host asks
// the question, says the first question's hint or names the box the pointer came from. The wrong box and
// then the right one, each reached so, are both judged and counted, and the progress file holds both.
struct JumpCase {
  const char* name;
  int jumpAt;            // virtual ms; the question is asked at 14000
  int clickAfterMs;      // from the jump to the press
  bool fromRightBox;     // the pointer rested on the right box (and heard its name) before the jump
  bool hostTalking;      // the host is speaking when the wrong box is pressed
  int rightJumpAfterMs;  // from the wrong box's press to the jump onto the right one
};

class BoxQuizJump : public testing::TestWithParam<JumpCase> {};

std::string MoveTo(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y);
}

// B signs in and opens the box quiz, whose question is asked at 14000 ms; what follows is the test's own.
std::string QuestionAskedScript(const char* name) {
  TourScript script(name);
  script.sign_in_and_open_door('B', kBoxQuizSlot);
  script.line(11400, TourScript::click(320, 240));
  script.line(14000, TourScript::click((L::kAreaLeft + L::kAreaRight) / 2, L::kAreaTop + 20));
  return script.named("").second;
}

TEST_P(BoxQuizJump, AWrongBoxClickedAfterAJumpIsCountedBeforeTheRightOne) {
  const JumpCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  // The lines below are taken as written: no move is put before their clicks.
  std::string text = QuestionAskedScript("box quiz, boxes reached in one jump");
  const auto line = [&text](int ms, const std::string& what) {
    text += std::to_string(ms) + " " + what + "\n";
  };
  if (c.fromRightBox) line(c.jumpAt - 1300, MoveTo(BoxX(0), BoxY(0)));
  const int wrongClick = c.jumpAt + c.clickAfterMs;
  line(c.jumpAt, MoveTo(BoxX(1), BoxY(1)));
  line(wrongClick, TourScript::click(BoxX(1), BoxY(1)));
  const int rightJump = wrongClick + c.rightJumpAfterMs;
  const int rightClick = rightJump + c.clickAfterMs;
  line(rightJump, MoveTo(BoxX(0), BoxY(0)));
  line(rightClick, TourScript::click(BoxX(0), BoxY(0)));
  line(rightClick + 10000, TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30));
  line(rightClick + 11000, TourScript::click(320, 240));
  auto& app = run.Make(text, static_cast<std::uint32_t>(rightClick + 14000));
  BoxQuizScene* scene = nullptr;
  bool talkingAtPress = false;
  app.checks = {
      {13400, [&] { scene = FindQuizOfTwoBoxes(app); }},
      {static_cast<std::uint32_t>(wrongClick - 1),
       [&] { talkingAtPress = scene->GetPresenter()->IsBusy() != 0; }},
      {static_cast<std::uint32_t>(rightJump - 1),
       [&] { EXPECT_EQ(scene->Boxes()[1]->Value(), -1) << "the wrong box is not marked"; }},
      {static_cast<std::uint32_t>(rightClick + 1000),
       [&] {
         // Both judged, in the order they came, whatever the game was doing when each came.
         EXPECT_EQ(CurrentProgress->GetWrong(BoxQuizScene::kProgressGroup, 0), 1);
         EXPECT_EQ(CurrentProgress->GetRight(BoxQuizScene::kProgressGroup, 0), 1);
       }},
      {static_cast<std::uint32_t>(rightClick + 13500),
       [&] {
         EXPECT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "B.DAT", BoxQuizScene::kProgressGroup, 0),
                   "1,1,0,1");
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(talkingAtPress, c.hostTalking) << "the case does not show the host as it says";
}

INSTANTIATE_TEST_SUITE_P(
    BoxQuiz, BoxQuizJump,
    testing::Values(JumpCase{"PressedAtOnce", 16800, 0, false, false, 1500},
                    JumpCase{"PressedAfter20ms", 16800, 20, false, false, 1500},
                    JumpCase{"PressedAfter50ms", 16800, 50, false, false, 1500},
                    JumpCase{"PressedAfter150ms", 16800, 150, false, false, 1500},
                    JumpCase{"PressedAfter400ms", 16800, 400, false, false, 1500},
                    // The right box is pressed while the game still rests on the wrong box's hover.
                    JumpCase{"RightBoxSoonAfterAtOnce", 16800, 0, false, false, 200},
                    JumpCase{"RightBoxSoonAfter20ms", 16800, 20, false, false, 200},
                    JumpCase{"RightBoxSoonAfter150ms", 16800, 150, false, false, 200},
                    JumpCase{"WhileTheQuestionIsAsked", 14300, 150, false, true, 1500},
                    JumpCase{"WhileTheHintIsSaid", 15600, 150, false, true, 1500},
                    JumpCase{"WhileTheBoxLeftIsNamed", 17800, 150, true, true, 1500}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A box pressed while the game rests on it (the pause before its name is said) is judged at once, not when
// the pause would have run out: the child who then closes the window, or goes home, keeps the answer.
struct LeaveCase {
  const char* name;
  std::string leave;  // the harness line that ends the visit, 50 ms after the press
};

class BoxQuizPressThenLeave : public testing::TestWithParam<LeaveCase> {};

TEST_P(BoxQuizPressThenLeave, AWrongBoxPressedDuringTheRestIsKept) {
  const LeaveCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  std::string text = QuestionAskedScript("box quiz, a box pressed during the rest, then away");
  // The pointer jumps onto the wrong box after the question and its hint; the game rests on it until 17500.
  text += "16800 " + MoveTo(BoxX(1), BoxY(1)) + "\n";
  text += "16950 " + TourScript::click(BoxX(1), BoxY(1)) + "\n";
  text += "17000 " + c.leave + "\n";
  auto& app = run.Make(text, 30000);
  app.checks = {
      {13400, [&] { FindQuizOfTwoBoxes(app); }},
      {16990, [&] { EXPECT_EQ(CurrentProgress->GetWrong(BoxQuizScene::kProgressGroup, 0), 1); }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "B.DAT", BoxQuizScene::kProgressGroup, 0), "0,1,0,0");
}

INSTANTIATE_TEST_SUITE_P(
    BoxQuiz, BoxQuizPressThenLeave,
    testing::Values(LeaveCase{"WindowClosed", "key f4 alt"},
                    LeaveCase{"Home", TourScript::click(DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30)}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
