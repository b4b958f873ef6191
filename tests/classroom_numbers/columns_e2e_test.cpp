// Column sums on the real title, headless, reached through the hub's door: the board written, answer buttons
// clicked column by column (the button with the wanted value is put under the click first), carries moving up,
// borrows drawn, and the child's counts on group 1 in the progress file that going home writes; and the
// board's workers stopped whenever the child leaves or changes level.
#include <fstream>
#include <string>
#include <vector>

#include "classroom/numbers/columns/add_sub_scene.h"
#include "classroom/numbers/columns/add_sub_threads.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/scenes/scene_table.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/lumora_demo_columns.h"
#include "demo/lumora/lumora_demo_tour.h"
#include "framework/scene/artists/mm_two_state_artist.h"
#include "framework/scene/mm_applicator.h"
#include "framework/tasks/mm_cooperative_thread.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::ColumnLayout;
using demo::lumora::DemoLayout;
using demo::lumora::TourScript;
using L = ColumnLayout;

std::string ProgressLine(const std::filesystem::path& file, int group, int level) {
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (n == 2 + 3 * group + level) return line;
  return "(no line)";
}

// The first level of the disc plays only the given problem.
void OnlyProblem(TitleRun& run, std::uint16_t problem) {
  std::string error;
  ASSERT_TRUE(demo::lumora::write_disc(run.disc.path(), error, [problem](auto& script, auto&) {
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

struct ColumnCase {
  const char* name;
  std::uint16_t problem;
  std::vector<Click> clicks;
  std::string expected;
};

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
  app.checks.push_back({static_cast<std::uint32_t>(homeAt + 4500), [&] {
                          EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
                          EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "D.DAT", addsub::kProgressGroup, 0),
                                    c.expected);
                          // Leaving took the workers down with the board.
                          EXPECT_EQ(ColumnScene()->SetupThread(), nullptr);
                          EXPECT_EQ(ColumnScene()->CarryThread(), nullptr);
                        }});
  EXPECT_EQ(run.Run(), 1);
  for (const auto& [time, check] : app.checks) EXPECT_FALSE(check) << "the check at " << time << " never ran";
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnRun,
    testing::Values(ColumnCase{"ThreePlusFour", L::kThreePlusFour, {{16500, 7}}, "1,0,0,1"},
                    // The ones column is not counted: only the last column answered right is.
                    ColumnCase{"ACarryMovesUpBeforeTheTens", L::kCarrySum, {{16500, 15}, {21000, 8}}, "1,0,0,1"},
                    ColumnCase{"AWrongOnesClickFirst", L::kCarrySum, {{16500, kWrong}, {17000, 15}, {21500, 8}},
                               "1,1,0,1"},
                    ColumnCase{"ABorrowIsDrawnBeforeTheOnes", L::kBorrowDifference, {{17500, 5}, {20000, 2}},
                               "1,0,0,1"}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

}  // namespace
