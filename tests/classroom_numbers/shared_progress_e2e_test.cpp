// The same child signed in at two computers of a room sharing one class folder: run A plays in this process
// and is held at the hub by checks that run computer B, the program itself, on the same save folder.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "platform/files/file_lock.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;
using namespace demo::lumora;
using L = OpeningLayout;

// The counting line of C's file, its fifth line.
std::string CountingLine(const TitleRun& run) {
  std::istringstream text(other_computer::ReadText(run.data.path() / "Data" / "C.DAT"));
  std::string line;
  for (int i = 0; i < 5 && std::getline(text, line);) ++i;
  return line;
}

std::string ReportCell(int row, int level, int line) {
  const auto& cells = TheProgressReportScene->CellTexts();
  const std::size_t index = static_cast<std::size_t>((row * 3 + level) * 2 + line);
  return index < cells.size() ? cells[index]->Artist()->GetText() : "(none)";
}

// C signs in on A and waits at the hub while C plays a counting round on B; then C plays the same round on A:
// her file counts both games. A is held again, after its round, while C plays a third round on B: A's report
// then shows the three games her file holds.
TEST(SharedClassFolder, OneChildOnTwoComputersKeepsTheGamesOfBoth) {
  RegisterNumberScenes();
  TitleRun a;
  std::filesystem::create_directories(a.data.path() / "Data");
  std::ofstream(a.data.path() / "Data" / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(a.data.path() / "Data" / "C.DAT") << "";
  constexpr int kReportAt = 29000;
  std::istringstream tour(counting_tour().second);
  std::string script;
  for (std::string line; std::getline(tour, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) < kReportAt)
      script += line + "\n";
  script += Click(kReportAt, door_x(22) + L::kDoorWidth / 2, door_y(22) + L::kDoorHeight / 2);
  auto& app = a.Make(script, kReportAt + 4000);
  datakit::TempDir firstB;
  datakit::TempDir secondB;
  app.checks = {
      {10900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         ASSERT_STREQ(CurrentProgress->PlayerName(), "C");
         ASSERT_EQ(other_computer::Run(a, firstB, counting_tour().second, 60000), 0);
         EXPECT_EQ(CountingLine(a), "1,1,0,1");
       }},
      {28500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         EXPECT_EQ(CountingLine(a), "2,2,0,2") << "A wrote back what it read at sign-in";
         ASSERT_EQ(other_computer::Run(a, secondB, counting_tour().second, 60000), 0);
         EXPECT_EQ(CountingLine(a), "3,3,0,3");
       }},
      {kReportAt + 2000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
         EXPECT_EQ(ReportCell(1, 0, 0), "3 games");
         EXPECT_EQ(ReportCell(1, 0, 1), "50%");
       }},
  };
  EXPECT_EQ(a.Run(), 1);
  EXPECT_EQ(CountingLine(a), "3,3,0,3");
}

// Another computer holds C's file for longer than A waits when C's round on A ends: a box says that C's
// progress cannot be saved there and why, nothing is written, and the round is kept in the settings folder
// and added to C's file at the next try, here the program's end.
TEST(SharedClassFolder, AChildsFileHeldByAnotherComputerIsToldAndTheRoundKeptForTheNextTry) {
  RegisterNumberScenes();
  TitleRun a;
  const std::filesystem::path data = a.data.path() / "Data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(data / "C.DAT") << "";
  constexpr int kLeaveAt = 29000;
  std::istringstream tour(counting_tour().second);
  std::string script;
  for (std::string line; std::getline(tour, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) < kLeaveAt)
      script += line + "\n";
  auto& app = a.Make(script, kLeaveAt + 1000);
  plat::FileLockAttempt elsewhere;
  const std::string unsaved = "Unable to save C's progress in " + (data / "C.DAT").string() +
                              ": another computer sharing the folder kept it in use.";
  const auto boxesTelling = [&] {
    int told = 0;
    for (const auto& [box, answer] : a.platform->boxes()) told += box.text.rfind(unsaved, 0) == 0 ? 1 : 0;
    return told;
  };
  app.checks = {
      {10900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         elsewhere = plat::lock_file(ProgressLockPath((data / "C.DAT").string()), std::chrono::seconds(0));
         ASSERT_TRUE(elsewhere.held());
       }},
      {kLeaveAt - 500,
       [&] {
         EXPECT_EQ(boxesTelling(), 1);
         EXPECT_EQ(other_computer::ReadText(data / "C.DAT"), "") << "written over while another held it";
         EXPECT_NE(other_computer::ReadText(a.settings.path() / "C.DAT").find("\n1,1,0,1\n"),
                   std::string::npos)
             << "the round is kept where this run can write";
         elsewhere.lock.release();
       }},
  };
  EXPECT_EQ(a.Run(), 1);
  EXPECT_EQ(CountingLine(a), "1,1,0,1");
  EXPECT_FALSE(std::filesystem::exists(a.settings.path() / "C.DAT")) << "carried, and added once";
}

}  // namespace
