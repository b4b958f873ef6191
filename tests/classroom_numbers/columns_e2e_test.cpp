// Column sums on the real title, headless, reached through the hub's door: the board written, answer buttons
// clicked column by column (the button with the wanted value is put under the click first), carries moving
// up, borrows drawn, and the child's counts on group 1 in the progress file that going home writes; and the
// board's workers stopped whenever the child leaves or changes level.
#include <fstream>
#include <string>
#include <vector>

#include "classroom/numbers/columns/add_sub_scene.h"
#include "classroom/numbers/columns/add_sub_threads.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/records/keyed_rows.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/title_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/common/lumora_demo_tour.h"
#include "demo/lumora/numbers/lumora_demo_columns.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_cooperative_thread.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::ColumnLayout;
using demo::lumora::DemoLayout;
using demo::lumora::TourScript;
using L = ColumnLayout;

// A problem the disc does not have: 302 - 7, whose ones borrow through the tens 0 from the hundreds.
constexpr std::uint16_t kBorrowThroughZero = 4159;

// The first level of the disc plays only the given problem.
void OnlyProblem(TitleRun& run, std::uint16_t problem) {
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [problem](auto& script, auto&) {
    auto& through = script.record(kBorrowThroughZero);
    // Keys: A, B, the column layout, not an addition.
    const std::int16_t rows[] = {302, 7, 1, 0};
    for (std::int16_t key = 0; key < 4; ++key) datakit::classroom::short_row(through, key, rows[key]);
    auto& list = script.record(L::kFirstLevel);
    list = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(list, 0, problem);
  })) << error;
}

AddSubScene* ColumnScene() {
  return dynamic_cast<AddSubScene*>(SceneAt(kAddSubSlot));
}

// Where the checks put the button to click.
constexpr int kClickX = 300, kClickY = 300;
constexpr int kWrong = -1;

// Puts the button showing `value` (kWrong: any wrong value) under the click point and the others away.
void PutUnderClick(AddSubScene& scene, int value) {
  const columns::ColumnProblem& p = scene.Problem();
  int chosen = -1;
  for (int i = 0; i < p.choiceCount; ++i) {
    const int v = p.choices[static_cast<std::size_t>(i)];
    if (scene.ChoiceButton(i) == nullptr) continue;
    if (value == kWrong ? v != p.CurrentAnswer() && !scene.ChoiceMarkedWrong(i) : v == value) chosen = i;
  }
  ASSERT_GE(chosen, 0) << "no button shows " << value;
  for (int i = 0; i < 4; ++i)
    if (MMButtonApplicator* button = scene.ChoiceButton(i))
      button->GetArtist()->MoveTo(i == chosen ? MMPoint{kClickX, kClickY} : MMPoint{0, 440});
}

struct Click {
  int at;
  int value;
};

// What the board shows at a moment of the run.
using BoardCheck = void (*)(AddSubScene&);

struct ColumnCase {
  const char* name;
  std::uint16_t problem;
  std::vector<Click> clicks;
  std::string expected;
  std::vector<std::pair<int, BoardCheck>> boards{};
};

// 47 + 38 after the ones: 15 written, its 1 moved up above the tens; after the tens: 85.
void OnesWrittenAndCarried(AddSubScene& scene) {
  EXPECT_EQ(scene.AnswerRow(0).Digit(2), 5);
  EXPECT_EQ(scene.AnswerRow(1).Digit(1), -1);
  EXPECT_EQ(scene.CarryRow(0).Digit(1), 1);
  EXPECT_EQ(scene.Problem().currentColumn, 1);
  // The tens column is lit and asked with new buttons once the carry is up.
  EXPECT_NE(scene.ChoiceButton(0), nullptr);
  EXPECT_EQ(scene.Problem().CurrentAnswer(), 8);
}
void TensWritten(AddSubScene& scene) {
  EXPECT_EQ(scene.AnswerRow(0).Digit(2), 5);
  EXPECT_EQ(scene.AnswerRow(1).Digit(1), 8);
  EXPECT_EQ(scene.CarryRow(0).Digit(1), 1);
}
// 52 - 27 before any click: the 5 crossed out, 4 written above it, a small 1 before the 2.
void BorrowDrawn(AddSubScene& scene) {
  EXPECT_EQ(scene.CrossOuts().size(), 1u);
  EXPECT_EQ(scene.CarryRow(1).Digit(1), 4);
  EXPECT_EQ(scene.CarryRow(2).Digit(2), 1);
  EXPECT_EQ(scene.OperandRow(0).Digit(1), 5);
  EXPECT_EQ(scene.OperandRow(0).Digit(2), 2);
  EXPECT_EQ(scene.OperandRow(1).Digit(1), 2);
  EXPECT_EQ(scene.OperandRow(1).Digit(2), 7);
  EXPECT_NE(scene.Sign(), nullptr);
}
// 302 - 7: the 0 crossed out with 9 above it, the 3 crossed out with 2 above it, a small 1 before the 2.
void BorrowThroughZeroDrawn(AddSubScene& scene) {
  EXPECT_EQ(scene.CrossOuts().size(), 2u);
  EXPECT_EQ(scene.CarryRow(1).Digit(1), 9);
  EXPECT_EQ(scene.CarryRow(0).Digit(0), 2);
  EXPECT_EQ(scene.CarryRow(2).Digit(2), 1);
  EXPECT_EQ(scene.Problem().columnAnswers, (std::array<int, 3>{5, 9, 2}));
}
void DifferenceWritten(AddSubScene& scene) {
  EXPECT_EQ(scene.AnswerRow(0).Digit(2), 5);
  EXPECT_EQ(scene.AnswerRow(1).Digit(1), 2);
}
void SevenWritten(AddSubScene& scene) {
  EXPECT_EQ(scene.OperandRow(0).Digit(2), 3);
  EXPECT_EQ(scene.OperandRow(1).Digit(2), 4);
  EXPECT_EQ(scene.AnswerRow(0).Digit(2), 7);
  EXPECT_EQ(scene.AnswerRow(1).Digit(1), -1);
}

void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << c.name;
}

class ColumnRun : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnRun, ColumnsAnsweredThroughTheHubAreCountedOnGroupOne) {
  const ColumnCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  OnlyProblem(run, c.problem);
  TourScript tour("columns");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  for (const Click& click : c.clicks) tour.line(click.at, TourScript::click(kClickX + 10, kClickY + 10));
  const int homeAt = c.clicks.back().at + 7000;
  tour.line(homeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  auto& app = run.Make(tour.named("columns").second, static_cast<std::uint32_t>(homeAt + 5000));
  AddSubScene* scene = nullptr;
  for (const Click& click : c.clicks)
    app.checks.push_back({static_cast<std::uint32_t>(click.at - 50), [&scene, &app, click] {
                            scene = ColumnScene();
                            ASSERT_NE(scene, nullptr);
                            ASSERT_EQ(app.CurrentScene(), scene);
                            PutUnderClick(*scene, click.value);
                          }});
  for (const auto& [at, board] : c.boards)
    app.checks.push_back({static_cast<std::uint32_t>(at), [&app, board = board] {
                            AddSubScene* shown = ColumnScene();
                            ASSERT_NE(shown, nullptr);
                            ASSERT_EQ(app.CurrentScene(), shown);
                            board(*shown);
                          }});
  app.checks.push_back(
      {static_cast<std::uint32_t>(homeAt + 4500), [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "D.DAT", addsub::kProgressGroup, 0), c.expected);
         // Leaving took the workers down with the board.
         EXPECT_EQ(ColumnScene()->SetupThread(), nullptr);
         EXPECT_EQ(ColumnScene()->CarryThread(), nullptr);
       }});
  EXPECT_EQ(run.Run(), 1);
}

// Home clicked at a moment of the problem: the setup thread pausing, the column talk waiting for a click, the
// carry moving up. Every worker is gone with the scene and the title reaches the hub.
class ColumnLeave : public testing::TestWithParam<int> {};

TEST_P(ColumnLeave, HomeAtAnyMomentTakesTheWorkersDown) {
  const int homeAt = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  OnlyProblem(run, L::kCarrySum);
  TourScript tour("leave");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  constexpr int kOnesAt = 16500;
  if (homeAt > kOnesAt) tour.line(kOnesAt, TourScript::click(kClickX + 10, kClickY + 10), "15");
  tour.line(homeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  auto& app = run.Make(tour.named("leave").second, static_cast<std::uint32_t>(homeAt + 6000));
  bool carrying = false;
  app.checks = {
      {kOnesAt - 50,
       [&] {
         if (homeAt > kOnesAt) PutUnderClick(*ColumnScene(), 15);
       }},
      {static_cast<std::uint32_t>(homeAt - 20),
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         ASSERT_NE(scene->CarryThread(), nullptr);
         carrying = scene->CarryThread()->GetState() != MMCooperativeThread::kInactive;
       }},
      {static_cast<std::uint32_t>(homeAt + 5500),
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         AddSubScene* scene = ColumnScene();
         EXPECT_EQ(scene->SetupThread(), nullptr);
         EXPECT_EQ(scene->CarryThread(), nullptr);
         EXPECT_EQ(scene->Game(), nullptr);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(carrying, homeAt > 16500 && homeAt < 18000);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnLeave, testing::Values(12200, 14000, 16000, 16700, 17500));

// Home: the figure leaves the board for the closing talk and stands there again once it is over. The progress
// file cannot be written (a folder stands in its place), so the title asks its quit question and the scene
// stays to be looked at.
TEST(ColumnFinish, TheFigureStandsAgainAfterTheClosingTalk) {
  RegisterNumberScenes();
  TitleRun run;
  OnlyProblem(run, L::kThreePlusFour);
  TourScript tour("finish");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  constexpr int kHomeAt = 16000;
  tour.line(kHomeAt, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  auto& app = run.Make(tour.named("finish").second, kHomeAt + 6000);
  const auto progressFile = run.data.path() / "Data" / "D.DAT";
  app.checks = {
      {kHomeAt + 100,
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->FigureArtist()->IsHidden(), 1) << "the figure steps aside for the closing talk";
         std::filesystem::remove(progressFile);
         std::filesystem::create_directory(progressFile);
         // And at its kept copy's name in the settings folder: the save can be neither made nor kept, and
         // there is an answer to save.
         std::filesystem::create_directory(run.settings.path() / "D.DAT");
         CurrentProgress->AddRight(0, 0);
       }},
      {kHomeAt + 5500,
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(QuitMessageShown, 1);
         EXPECT_EQ(scene->FigureArtist()->IsHidden(), 0);
         // The picture of the figure made at Enter.
         EXPECT_EQ(static_cast<std::uint16_t>(scene->FigureArtist()->GetPicture().GetId()),
                   KeyedRows(KeyedRows(L::kSceneRecord).Record(3)).Resource(0));
       }},
  };
  run.Run();
}

TEST(ColumnLevel, ALevelChangeDuringTheTalkClearsTheBoardAndTheNextProblemComesFromTheNewLevel) {
  RegisterNumberScenes();
  TitleRun run;
  TourScript tour("level");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  tour.line(16200,
            TourScript::click(DemoLayout::kLevelX + DemoLayout::kLevelStep + 28, DemoLayout::kLevelY + 28),
            "the second level");
  auto& app = run.Make(tour.named("level").second, 26000);
  app.checks = {
      {16100,
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Problem().operands[0], 3);
         EXPECT_NE(scene->ChoiceButton(0), nullptr);
       }},
      {16400,
       [&] {
         AddSubScene* scene = ColumnScene();
         EXPECT_EQ(scene->Level(), 1);
         EXPECT_EQ(scene->Problem().operands[0], -1);
         EXPECT_EQ(scene->ChoiceButton(0), nullptr);
         for (int row = 0; row < 3; ++row)
           for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(scene->OperandRow(row).Digit(slot), -1);
       }},
      {25000,
       [&] {
         AddSubScene* scene = ColumnScene();
         const int a = scene->Problem().operands[0];
         EXPECT_TRUE(a == 47 || a == 52 || a == 95 || a == 15) << a;
         EXPECT_EQ(scene->OperandRow(0).Digit(2), a % 10);
         EXPECT_NE(scene->ChoiceButton(0), nullptr);
       }},
  };
  run.Run();
}

// A problem record without the layout row goes on the two-place board: B above A, a one-digit B at the
// tens position; the answer's digits take the two-place cells.
TEST(ColumnRowBoard, AOneDigitProblemWithoutLayoutIsWrittenOnTheTwoPlaceBoard) {
  RegisterNumberScenes();
  TitleRun run;
  constexpr std::uint16_t kSevenPlusEight = 4160;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    auto& problem = script.record(kSevenPlusEight);
    datakit::classroom::short_row(problem, 0, 7);
    datakit::classroom::short_row(problem, 1, 8);
    datakit::classroom::short_row(problem, 3, 1);
    auto& list = script.record(L::kFirstLevel);
    list = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(list, 0, kSevenPlusEight);
  })) << error;
  TourScript tour("two places");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  tour.line(16500, TourScript::click(kClickX + 10, kClickY + 10), "15");
  tour.line(23000, TourScript::click(DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40), "home");
  auto& app = run.Make(tour.named("two places").second, 28000);
  app.checks = {
      {16450,
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_FALSE(scene->Problem().columnLayout);
         ASSERT_NE(scene->OperandRow(0).Artist(2), nullptr);
         EXPECT_EQ(scene->OperandRow(0).Digit(2), 8);
         EXPECT_EQ(scene->OperandRow(0).Artist(2)->GetPosition(), scene->RowCell(8, 2, 0).position);
         EXPECT_EQ(scene->OperandRow(1).Digit(2), 7);
         EXPECT_EQ(scene->OperandRow(1).Artist(2)->GetPosition(), scene->RowCell(7, 1, 1).position);
         PutUnderClick(*scene, 15);
       }},
      {17000,
       [&] {
         AddSubScene* scene = ColumnScene();
         EXPECT_EQ(scene->AnswerRow(0).Digit(1), 5);
         EXPECT_EQ(scene->AnswerRow(0).Artist(1)->GetPosition(), scene->RowCell(5, 0, 1).position);
         EXPECT_EQ(scene->AnswerRow(1).Digit(0), 1);
         EXPECT_EQ(scene->AnswerRow(1).Artist(0)->GetPosition(), scene->RowCell(1, 0, 0).position);
       }},
      {27500,
       [&] {
         EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "D.DAT", addsub::kProgressGroup, 0), "1,0,0,1");
       }},
  };
  run.Run();
}

// The button of the level in play changes nothing: the problem stays on the board with its buttons.
TEST(ColumnLevel, TheSameLevelAgainKeepsTheProblem) {
  RegisterNumberScenes();
  TitleRun run;
  TourScript tour("same level");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  tour.line(16200, TourScript::click(DemoLayout::kLevelX + 28, DemoLayout::kLevelY + 28),
            "the first level again");
  auto& app = run.Make(tour.named("same level").second, 18000);
  app.checks = {
      {16500,
       [&] {
         AddSubScene* scene = ColumnScene();
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Level(), 0);
         EXPECT_EQ(scene->Problem().operands[0], 3);
         EXPECT_NE(scene->ChoiceButton(0), nullptr);
         EXPECT_EQ(scene->OperandRow(0).Digit(2), 3);
       }},
  };
  run.Run();
}

// A level whose only problem the board cannot show (a difference below zero) takes the child home instead of
// leaving a board without buttons.
TEST(ColumnData, ALevelWithoutAPlayableProblemLeadsHome) {
  RegisterNumberScenes();
  TitleRun run;
  constexpr std::uint16_t kBelowZero = 4161;
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [](auto& script, auto&) {
    auto& problem = script.record(kBelowZero);
    datakit::classroom::short_row(problem, 0, 3);
    datakit::classroom::short_row(problem, 1, 5);
    datakit::classroom::short_row(problem, 2, 1);
    datakit::classroom::short_row(problem, 3, 0);
    auto& list = script.record(L::kFirstLevel);
    list = datakit::ScriptRecordBuilder(10);
    datakit::classroom::long_row(list, 0, kBelowZero);
  })) << error;
  TourScript tour("below zero");
  tour.sign_in_and_open_door('D', kAddSubSlot);
  auto& app = run.Make(tour.named("below zero").second, 21000);
  app.checks = {
      {20000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ColumnScene()->SetupThread(), nullptr);
       }},
  };
  run.Run();
}

TEST(ColumnTour, TheWalkThroughAnswersWrongOnceThenRight) {
  RegisterNumberScenes();
  TitleRun run;
  auto& app = run.Make(demo::lumora::column_tour().second, 60000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_LT(app.GetTime(), 60000u) << "the walk-through did not end the program";
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "D.DAT", addsub::kProgressGroup, 0), "1,1,0,1");
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnRun,
    testing::Values(
        ColumnCase{"ThreePlusFour", L::kThreePlusFour, {{16500, 7}}, "1,0,0,1", {{17000, SevenWritten}}},
        // The ones column is not counted: only the last column answered right is.
        ColumnCase{"ACarryMovesUpBeforeTheTens",
                   L::kCarrySum,
                   {{16500, 15}, {21000, 8}},
                   "1,0,0,1",
                   {{20900, OnesWrittenAndCarried}, {21200, TensWritten}}},
        ColumnCase{
            "AWrongOnesClickFirst", L::kCarrySum, {{16500, kWrong}, {17000, 15}, {21500, 8}}, "1,1,0,1"},
        ColumnCase{"ABorrowIsDrawnBeforeTheOnes",
                   L::kBorrowDifference,
                   {{17500, 5}, {20000, 2}},
                   "1,0,0,1",
                   {{17400, BorrowDrawn}, {20200, DifferenceWritten}}},
        ColumnCase{"ABorrowThroughAZeroTensLowersTheHundreds",
                   kBorrowThroughZero,
                   {{17500, 5}, {20000, 9}, {22500, 2}},
                   "1,0,0,1",
                   {{17400, BorrowThroughZeroDrawn}}}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

}  // namespace
