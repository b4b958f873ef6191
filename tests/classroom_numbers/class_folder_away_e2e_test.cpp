// The class folder is away for a while (a stick pulled out, a network folder gone) or another class's folder
// stands at its path (two classes' sticks of one label): each round a child plays reaches her own file in her
// own class once, and each box tells what was done with it.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/numbers/counting/counting_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/activity/save_progress.h"
#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/printing/title_print.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "classroom/shell/scenes/report/report_print_job.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "framework/graphics/canvas.h"
#include "framework/printing/mm_print_configuration.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "framework/util/mm_list.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using demo::lumora::counting_tour;

constexpr int kLeaveAt = 29000;

// The counting walk up to its leaving: C signs in at 7.8 s, plays a round (1 right, 1 wrong) and goes home.
std::string CountingRound() {
  std::istringstream tour(counting_tour().second);
  std::string script;
  for (std::string line; std::getline(tour, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) < kLeaveAt)
      script += line + "\n";
  return script;
}

// The counting line of a progress file, its fifth line.
std::string CountingLine(const fs::path& file) {
  std::istringstream text(other_computer::ReadText(file));
  std::string line;
  for (int i = 0; i < 5 && std::getline(text, line);) ++i;
  return line;
}

std::vector<std::string> Boxes(const TitleRun& run) {
  std::vector<std::string> texts;
  for (const auto& [box, answer] : run.platform->boxes()) texts.push_back(box.text);
  return texts;
}

std::string AllBoxes(const TitleRun& run) {
  std::string all;
  for (const std::string& text : Boxes(run)) all += text + "\n---\n";
  return all;
}

// Data is taken away just before C signs in, and put back at one of three moments: as the sign-in keeps
// her answers apart (before its box), after the box, or only after her round. Her round is in her file
// once, no other file is made for her, nothing is left kept, and the box says her answers are kept.
TEST(ClassFolderAway, ARoundPlayedWhileTheFolderIsAwayReachesHerFileOnce) {
  RegisterNumberScenes();
  enum class Back { kAtTheSignIn, kAfterTheBox, kAfterTheRound };
  for (const Back back : {Back::kAtTheSignIn, Back::kAfterTheBox, Back::kAfterTheRound}) {
    SCOPED_TRACE(back == Back::kAtTheSignIn   ? "back as the sign-in keeps her answers"
                 : back == Back::kAfterTheBox ? "back after the box"
                                              : "back after her round");
    TitleRun run;
    const fs::path data = run.data.path() / "Data";
    const fs::path away = run.data.path() / "Data.away";
    fs::create_directories(data);
    std::ofstream(data / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(data / "C.DAT") << "";
    auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
    const auto putBack = [&] {
      if (fs::exists(away)) fs::rename(away, data);
    };
    plat::set_whole_write_pause([&](const std::string& path) {
      if (back == Back::kAtTheSignIn && fs::exists(away) && path.starts_with(run.settings.path().string()))
        putBack();
    });
    app.checks = {
        {7000, [&] { fs::rename(data, away); }},
        {9000,
         [&] {
           if (back == Back::kAfterTheBox) putBack();
         }},
        {kLeaveAt - 500, putBack},
    };
    EXPECT_EQ(run.Run(), 1);
    plat::set_whole_write_pause(nullptr);
    EXPECT_EQ(CountingLine(data / "C.DAT"), "1,1,0,1") << "her round, once";
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_TRUE(entry.path().filename() != "C1.DAT") << "no other file for her";
    EXPECT_EQ(other_computer::ReadText(data / "roster.txt"), "1\nC,C.DAT,0\n");
    for (const char* kept : {"C.DAT", "C.DAT.carrying", "C.DAT.before-carry", "roster.txt"})
      EXPECT_FALSE(fs::exists(run.settings.path() / kept)) << kept << " is left kept";
    const std::string boxes = AllBoxes(run);
    EXPECT_NE(boxes.find("Unable to save players' work in " + data.string() + ": the folder is not there."),
              std::string::npos)
        << boxes;
    EXPECT_NE(boxes.find("C's answers are kept in " + run.settings.path().string() +
                         " and added to C's file in " + data.string() + " once the folder is back"),
              std::string::npos)
        << boxes;
    EXPECT_EQ(boxes.find("lost"), std::string::npos) << boxes;
  }
}

// The counting round as a child of the given name types it on a keyboard.
std::string CountingRoundOf(const std::string& name) {
  std::istringstream round(CountingRound());
  std::string script;
  for (std::string line; std::getline(round, line);) {
    // The one click on the on-screen keyboard (and the move onto it) are her name typed.
    if (line.starts_with("6000 ")) continue;
    if (line.starts_with("7800 ")) script += "6000 text \"" + name + "\"\n";
    script += line + "\n";
  }
  return script;
}

// A list of names alone, two of whose names share their first eight letters; their files name them.
// CHRISTOPH signs in while the class folder is away and plays a round; the folder is back after the box.
// His round reaches the file that names him, once; the list stays as the teacher wrote it, and his next
// sign-in opens his file, with no box.
TEST(ClassFolderAway, AKeptRoundOfANamesOnlyListReachesTheFileThatNamesTheChild) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path data = run.data.path() / "Data";
  const fs::path away = run.data.path() / "Data.away";
  fs::create_directories(data);
  const std::string list = "Christopher\nChristoph\n";
  std::ofstream(data / "roster.txt") << list;
  std::ofstream(data / "CHRISTOP.DAT") << FormatProgressText({}, "CHRISTOPHER");
  std::ofstream(data / "CHRISTO1.DAT") << FormatProgressText({}, "CHRISTOPH");
  auto& app = run.Make(CountingRoundOf("CHRISTOPH"), kLeaveAt + 1000);
  app.checks = {{7000, [&] { fs::rename(data, away); }}, {9000, [&] { fs::rename(away, data); }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(CountingLine(data / "CHRISTO1.DAT"), "1,1,0,1") << "his round, once";
  EXPECT_EQ(CountingLine(data / "CHRISTOP.DAT"), "0,0,0,0") << "CHRISTOPHER's file";
  EXPECT_EQ(other_computer::ReadText(data / "roster.txt"), list);
  // His next sign-in: his own file, nothing to tell.
  auto& again = run.Make(CountingRoundOf("CHRISTOPH"), 10500);
  std::string opened;
  again.checks = {{10000, [&] { opened = CurrentProgress != nullptr ? CurrentProgress->FileName() : ""; }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(opened, "CHRISTO1.DAT");
  EXPECT_TRUE(Boxes(run).empty()) << AllBoxes(run);
  EXPECT_EQ(other_computer::ReadText(data / "roster.txt"), list);
}

// The teacher names the class stick, or a folder on it (as the README does), as the save folder; C signs in
// with the stick in, and it is pulled out while she plays, its mount point going with it as the desktop does.
// Her round is kept in the settings folder, the box says so and why, nothing says it is lost; the program
// starts again with the stick still out and she plays again, kept alike; with the stick in again, the next
// start adds what she played to her file, once, and nothing is left kept.
TEST(ClassFolderAway, ARoundPlayedAfterTheStickIsPulledOutIsKeptForIt) {
  RegisterNumberScenes();
  for (const char* below : {"", "Class2B"}) {
    SCOPED_TRACE(*below == '\0' ? "the stick itself" : "a folder on the stick");
    TitleRun run;
    const fs::path stick = run.data.path() / "media" / "teacher" / "STICK";
    const fs::path pulled = run.data.path() / "stick-pulled";
    const fs::path folder = *below == '\0' ? stick : stick / below;
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(folder / "C.DAT") << "";
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << folder.string() << "\n";
    auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
    app.checks = {{9000, [&] { fs::rename(stick, pulled); }}};
    EXPECT_EQ(run.Run(), 1);
    const std::string boxes = AllBoxes(run);
    EXPECT_NE(boxes.find("Unable to save C's progress in " + folder.string() +
                         "/C.DAT: its folder is not there.  C's answers are kept in " +
                         run.settings.path().string()),
              std::string::npos)
        << boxes;
    EXPECT_NE(boxes.find("and added to C.DAT once the folder is back"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("lost"), std::string::npos) << boxes;
    EXPECT_FALSE(fs::exists(stick)) << "nothing is made where the stick was";
    // The program starts again with the stick still out, and C plays again: her answers are kept with the
    // first round's, and nothing is made where the stick was.
    run.Make(CountingRound(), kLeaveAt + 1000);
    EXPECT_EQ(run.Run(), 1);
    const std::string again = AllBoxes(run);
    EXPECT_NE(again.find("The class folder " + folder.string() + " is not there now"), std::string::npos)
        << again;
    EXPECT_EQ(again.find("lost"), std::string::npos) << again;
    EXPECT_FALSE(fs::exists(stick)) << "nothing is made where the stick was";
    // Her answers as kept, in whichever kept files: the counting lines added.
    int kept[4] = {};
    for (const auto& entry : fs::recursive_directory_iterator(run.settings.path())) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !name.starts_with("C") || !name.ends_with(".DAT")) continue;
      std::istringstream line(CountingLine(entry.path()));
      for (int& counter : kept) {
        std::string value;
        std::getline(line, value, ',');
        counter += std::stoi(value);
      }
    }
    const std::string played = std::to_string(kept[0]) + "," + std::to_string(kept[1]) + "," +
                               std::to_string(kept[2]) + "," + std::to_string(kept[3]);
    EXPECT_NE(played, "1,1,0,1") << "both sessions' answers are kept";
    fs::rename(pulled, stick);
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(CountingLine(folder / "C.DAT"), played) << "what she played, once";
    EXPECT_EQ(other_computer::ReadText(folder / "roster.txt"), "1\nC,C.DAT,0\n");
    for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
      EXPECT_NE(entry.path().filename(), "C.DAT") << "left kept in " << entry.path();
  }
}

// C plays Counting on the class stick, which is pulled out while she plays and put back once her round is
// kept for it. Her report, opened then, counts the round (its printout prints what it shows).
TEST(ClassFolderAway, HerReportAfterTheStickIsBackCountsTheRoundKeptWhileItWasOut) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "media" / "teacher" / "STICK";
  const fs::path pulled = run.data.path() / "stick-pulled";
  fs::create_directories(stick);
  std::ofstream(stick / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(stick / "C.DAT") << "";
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  const std::string report = std::to_string(kLeaveAt + 2000) + " click " +
                             std::to_string(demo::lumora::door_x(kProgressReportSlot) + 10) + " " +
                             std::to_string(demo::lumora::door_y(kProgressReportSlot) + 10) + "\n";
  auto& app = run.Make(CountingRound() + report, kLeaveAt + 6000);
  int played = -1;
  app.checks = {{9000, [&] { fs::rename(stick, pulled); }},
                {kLeaveAt + 1000, [&] { fs::rename(pulled, stick); }},
                {kLeaveAt + 5000, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
                   played = CurrentProgress->GetPlayed(CountingScene::kProgressGroup, 0);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_NE(AllBoxes(run).find("added to C.DAT once the folder is back"), std::string::npos) << AllBoxes(run);
  EXPECT_EQ(played, 1) << "her report forgets the round she played while the stick was out";
}

// The report's table texts of the counting row at level 0, games and share: on the screen, and as the print
// job lays them out on its page from what the child's progress holds.
std::string ShownCountingCell() {
  const auto& cells = TheProgressReportScene->CellTexts();
  const std::size_t first = static_cast<std::size_t>(CountingScene::kProgressGroup * 3) * 2;
  if (cells.size() < first + 2) return "(no cell)";
  return std::string(cells[first]->Artist()->GetText()) + " " + cells[first + 1]->Artist()->GetText();
}
std::string PrintedCountingCell() {
  if (OpenPrinterConfiguration() == 0) return "(no printer)";
  ThePrintConfiguration->SetLandscape(true);
  const MMPalette palette = GetPrintPalette();
  ReportPrintJob job(ThePrintConfiguration, &palette, CurrentProgress);
  const MMSize16 size = job.GetPageSize();
  const MMRect page{0, 0, size.x, size.y};
  auto canvas = MMCanvas::Create(page, palette);
  if (canvas == nullptr) return "(no canvas)";
  MMPrintRoot root(canvas.get());
  if (job.BuildPage(0, root, page) != 1) return "(no page)";
  // Each cell lays its games, its share and its medals, in the order of the table's rows and levels.
  std::vector<std::string> table;
  for (MMListIterator it(root.Artists()); it.IsValid(); it.Next())
    if (auto* text = dynamic_cast<MMStringArtist*>(static_cast<MMArtist*>(root.Artists().At(it)));
        text != nullptr && (std::isdigit(static_cast<unsigned char>(text->GetText()[0])) != 0 ||
                            std::string_view(text->GetText()) == "-"))
      table.push_back(text->GetText());
  root.DeleteArtists();
  const std::size_t first = static_cast<std::size_t>(CountingScene::kProgressGroup * 3) * 3;
  return table.size() < first + 2 ? "(no cell)" : table[first] + " " + table[first + 1];
}

// C's rounds on the class stick, some kept in the settings folder while it is out: her report, and what its
// print button sends to the printer, count each of her rounds once, her file's and those kept for her, from
// this run and from an earlier one, with the stick out again when the report is shown.
TEST(ClassFolderAway, HerReportCountsEveryRoundKeptForHerOnce) {
  RegisterNumberScenes();
  const auto at = [](int ms, int x, int y) {
    return std::to_string(ms) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  const auto reportAndPrint = [&](int ms) {
    return at(ms, demo::lumora::door_x(kProgressReportSlot) + 10,
              demo::lumora::door_y(kProgressReportSlot) + 10) +
           at(ms + 3000, demo::lumora::OpeningLayout::kPrintX + 32,
              demo::lumora::OpeningLayout::kPrintY + 24);
  };
  struct Case {
    const char* what;
    bool earlierRun;  // her first round played in an earlier run, the stick pulled out while she played
    const char* shown;
  };
  for (const Case& c : {
           Case{"a round kept in an earlier run, the stick still out", true, "1 game 50%"},
           Case{"a round kept, one in her file, the stick pulled out again", false, "2 games 67%"},
       }) {
    SCOPED_TRACE(c.what);
    TitleRun run;
    const fs::path stick = run.data.path() / "media" / "teacher" / "STICK";
    const fs::path pulled = run.data.path() / "stick-pulled";
    fs::create_directories(stick);
    std::ofstream(stick / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(stick / "C.DAT") << "";
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
    if (c.earlierRun) {
      auto& earlier = run.Make(CountingRound(), kLeaveAt + 1000);
      earlier.checks = {{9000, [&] { fs::rename(stick, pulled); }}};
      EXPECT_EQ(run.Run(), 1);
    }
    // This run: the earlier round's C signs in with the stick out; else C plays her round, kept while the
    // stick is out, then (the stick back) a second round of hers ends in her file, and the stick is pulled
    // out again.
    const int reportAt = c.earlierRun ? 11000 : kLeaveAt + 2000;
    std::string script;
    if (c.earlierRun) {
      std::istringstream round(CountingRound());
      for (std::string line; std::getline(round, line);)
        if (std::stoi(line) < 10000) script += line + "\n";
    } else {
      script = CountingRound();
    }
    auto& app = run.Make(script + reportAndPrint(reportAt), reportAt + 7000);
    datakit::TempDir paper;
    run.platform->file_printer().config().folder = paper.path().string();
    std::string shown, printed;
    app.checks = {{reportAt + 2500,
                   [&] {
                     ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
                     shown = ShownCountingCell();
                   }},
                  {reportAt + 6000, [&] { printed = PrintedCountingCell(); }}};
    if (!c.earlierRun)
      app.checks.insert(app.checks.end(), {{9000, [&] { fs::rename(stick, pulled); }},
                                           {kLeaveAt + 500, [&] { fs::rename(pulled, stick); }},
                                           {kLeaveAt + 1000,
                                            [&] {
                                              CurrentProgress->AddRight(CountingScene::kProgressGroup, 0);
                                              CurrentProgress->AddPlayed(CountingScene::kProgressGroup, 0);
                                              ASSERT_EQ(SaveCurrentProgress(), 1);
                                              ASSERT_FALSE(CurrentProgress->KeptElsewhere())
                                                  << "her second round, in her file";
                                            }},
                                           {kLeaveAt + 1500, [&] { fs::rename(stick, pulled); }}});
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(shown, c.shown) << "on the report's screen";
    ASSERT_EQ(run.platform->file_printer().documents().size(), 1u) << "the report printed";
    EXPECT_EQ(printed, c.shown) << "on the printed report";
  }
}

// The class stick was used at this computer; it is out now, and its mount point stays, empty, one the pupil
// may write. C signs in and plays a round: nothing is made where the stick was (no class folder's name, list
// or file), the boxes say the class folder is not there and her answers are kept; with the stick in again,
// the next start adds her round to her file on it, once.
TEST(ClassFolderAway, NoClassFolderIsMadeAnewWhereTheStickWas) {
  RegisterNumberScenes();
  for (const char* below : {"", "Class2B"}) {
    SCOPED_TRACE(*below == '\0' ? "the stick itself" : "a folder on the stick");
    TitleRun run;
    const fs::path stick = run.data.path() / "media" / "teacher" / "STICK";
    const fs::path pulled = run.data.path() / "stick-pulled";
    const fs::path folder = *below == '\0' ? stick : stick / below;
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(folder / "C.DAT") << "";
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << folder.string() << "\n";
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    ASSERT_TRUE(fs::exists(folder / ".class-id"));
    fs::rename(stick, pulled);
    fs::create_directory(stick);
    run.Make(CountingRound(), kLeaveAt + 1000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_TRUE(fs::is_empty(stick)) << "nothing is made where the stick was";
    const std::string boxes = AllBoxes(run);
    EXPECT_NE(boxes.find("The class folder " + folder.string() + " is not there now"), std::string::npos)
        << boxes;
    EXPECT_NE(boxes.find("C's answers are kept in "), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("lost"), std::string::npos) << boxes;
    // What she played, as kept (the start's box lets time pass, so her answers are those the walk gave).
    std::string played;
    for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
      if (entry.path().filename() == "C.DAT") played = CountingLine(entry.path());
    EXPECT_NE(played, "") << "her answers are kept";
    EXPECT_NE(played, "0,0,0,0");
    fs::remove(stick);
    fs::rename(pulled, stick);
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(CountingLine(folder / "C.DAT"), played) << "what she played, once";
    EXPECT_EQ(other_computer::ReadText(folder / "roster.txt"), "1\nC,C.DAT,0\n");
    for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
      EXPECT_NE(entry.path().filename(), "C.DAT") << "left kept in " << entry.path();
  }
}

// Two classes' sticks mount at one path. C signs in at class A's; while she plays, the teacher puts class B's
// stick in (whose list has a C too). Her round goes into neither B's file nor a file of B's: it is kept for
// A, the box says so, and it reaches A's C when A's stick is in again at the next start.
TEST(ClassFolderAway, ARoundOfOneClassNeverGoesIntoAnotherClassesFolderAtItsPath) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  const fs::path classA = run.data.path() / "classA";
  const fs::path classB = run.data.path() / "classB";
  for (const fs::path& folder : {classA, classB}) {
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(folder / "C.DAT") << "";
  }
  fs::rename(classA, stick);
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
  app.checks = {{10900, [&] {
                   fs::rename(stick, classA);
                   fs::rename(classB, stick);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(other_computer::ReadText(stick / "C.DAT"), "") << "class B's C has nothing of hers";
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "1\nC,C.DAT,0\n");
  EXPECT_EQ(other_computer::ReadText(classA / "C.DAT"), "");
  const std::string boxes = AllBoxes(run);
  EXPECT_NE(boxes.find("Unable to save C's progress in " + stick.string() +
                       "/C.DAT: the folder there now is another class's folder, not the one C signed in at.  "
                       "C's answers are kept in "),
            std::string::npos)
      << boxes;
  // A start with class B's stick still in leaves B's files and A's kept round as they are.
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(other_computer::ReadText(stick / "C.DAT"), "");
  EXPECT_TRUE(Boxes(run).empty()) << AllBoxes(run);
  // Class A's stick in again; the program starts and ends.
  fs::rename(stick, classB);
  fs::rename(classA, stick);
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(CountingLine(stick / "C.DAT"), "1,1,0,1") << "class A's C has her round, once";
  EXPECT_EQ(other_computer::ReadText(classB / "C.DAT"), "");
  for (const auto& entry : fs::directory_iterator(run.settings.path()))
    EXPECT_FALSE(entry.is_directory() && fs::exists(entry.path() / "C.DAT"))
        << "left kept in " << entry.path();
}

// The teacher makes class B's stick by copying class A's (its class folder's name goes with it), then puts
// B's list and child in place of A's. C signs in at A's stick; while she plays, B's is put in at the same
// path. Her round makes no new file of hers on B, and is not carried into B nor her name added to B's list:
// it is kept, each box says why, and it reaches A's C once A's stick is in again.
TEST(ClassFolderAway, ARoundOfOneClassNeverGoesIntoACopyOfItsStick) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  const fs::path classA = run.data.path() / "classA";
  const fs::path classB = run.data.path() / "classB";
  fs::create_directories(stick);
  std::ofstream(stick / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(stick / "C.DAT") << "";
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  ASSERT_TRUE(fs::exists(stick / ".class-id"));
  fs::copy(stick, classB, fs::copy_options::recursive);
  std::ofstream(classB / "roster.txt") << "1\nBEN,BEN.DAT,0\n";
  fs::remove(classB / "C.DAT");
  std::ofstream(classB / "BEN.DAT") << "";
  auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
  app.checks = {{10900, [&] {
                   fs::rename(stick, classA);
                   fs::rename(classB, stick);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  const auto classBAsIs = [&] {
    EXPECT_FALSE(fs::exists(stick / "C.DAT")) << "no file of hers on class B's stick";
    EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "1\nBEN,BEN.DAT,0\n");
    EXPECT_EQ(other_computer::ReadText(stick / "BEN.DAT"), "");
  };
  classBAsIs();
  const std::string boxes = AllBoxes(run);
  EXPECT_NE(
      boxes.find("Unable to save C's progress in " + stick.string() +
                 "/C.DAT: the file is no longer there (the folder there now may be another class's copy "
                 "of C's), so no new file is made for C there.  C's answers are kept in "),
      std::string::npos)
      << boxes;
  EXPECT_EQ(boxes.find("lost"), std::string::npos) << boxes;
  // A start with class B's stick still in: her kept round waits, told.
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  classBAsIs();
  const std::string start = AllBoxes(run);
  EXPECT_NE(start.find("neither lists the child they were kept for nor holds her file"), std::string::npos)
      << start;
  EXPECT_EQ(start.find("moved"), std::string::npos) << start;
  // Class A's stick in again.
  fs::rename(stick, classB);
  fs::rename(classA, stick);
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(CountingLine(stick / "C.DAT"), "1,1,0,1") << "class A's C has her round, once";
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "1\nC,C.DAT,0\n");
  EXPECT_FALSE(fs::exists(classB / "C.DAT"));
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
    EXPECT_NE(entry.path().filename(), "C.DAT") << "left kept in " << entry.path();
}

// BEN has played at class A's stick, which is out now: he signs in and plays a round, kept for it. The
// teacher made class B's stick from a copy of A's (its class folder's name goes with it), taking BEN off and
// putting ZOE on; B's stick goes in at the same path. Nothing of BEN's goes onto B (no file, no row), the box
// says why his round waits; with A's stick in again, A's BEN.DAT holds both his rounds.
TEST(ClassFolderAway, ARoundKeptWhileTheStickIsOutNeverGoesIntoACopyWithoutTheChild) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  const fs::path classA = run.data.path() / "classA";
  const fs::path classB = run.data.path() / "classB";
  ProgressCounters played{};
  played[1][0] = {1, 1, 0, 1};
  fs::create_directories(stick);
  std::ofstream(stick / "roster.txt") << "1\nBEN,BEN.DAT,0\n";
  std::ofstream(stick / "BEN.DAT") << FormatProgressText(played, "BEN");
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  ASSERT_TRUE(fs::exists(stick / ".class-id"));
  fs::copy(stick, classB, fs::copy_options::recursive);
  std::ofstream(classB / "roster.txt") << "1\nZOE,ZOE.DAT,0\n";
  fs::remove(classB / "BEN.DAT");
  std::ofstream(classB / "ZOE.DAT") << "";
  fs::rename(stick, classA);
  run.Make(CountingRoundOf("BEN"), kLeaveAt + 1000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(AllBoxes(run).find("lost"), std::string::npos) << AllBoxes(run);
  // What he played, as kept (the start's box lets time pass, so his answers are those the walk gave), added
  // to his first round.
  ProgressCounters both = played;
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path())) {
    if (entry.path().filename() != "BEN.DAT") continue;
    ProgressCounters kept{};
    const std::string text = other_computer::ReadText(entry.path());
    ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, kept);
    for (std::size_t counter = 0; counter < 4; ++counter) both[1][0][counter] += kept[1][0][counter];
  }
  ASSERT_NE(both, played) << "his round is kept";
  fs::rename(classB, stick);
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_FALSE(fs::exists(stick / "BEN.DAT")) << "no file of his on class B's stick";
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "1\nZOE,ZOE.DAT,0\n");
  const std::string start = AllBoxes(run);
  EXPECT_NE(start.find("neither lists the child they were kept for nor holds her file"), std::string::npos)
      << start;
  EXPECT_EQ(start.find("moved"), std::string::npos) << start;
  fs::rename(stick, classB);
  fs::rename(classA, stick);
  run.Make("", 3000);
  EXPECT_EQ(run.Run(), 1);
  const auto& [right, wrong, medals, games] = both[1][0];
  EXPECT_EQ(CountingLine(stick / "BEN.DAT"), std::to_string(right) + "," + std::to_string(wrong) + "," +
                                                 std::to_string(medals) + "," + std::to_string(games))
      << "both his rounds";
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "1\nBEN,BEN.DAT,0\n");
  EXPECT_FALSE(fs::exists(classB / "BEN.DAT"));
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
    EXPECT_NE(entry.path().filename(), "BEN.DAT") << "left kept in " << entry.path();
}

// The class folder the settings name, known at this computer, is gone from its path, and another account's
// pipe, file or link stands at its name: the start's box names that thing and its owner and says it was left
// as it is (not that the folder is simply not there); the children's work is kept for the folder meanwhile.
TEST(ClassFolderAway, AThingOfAnotherAccountsAtTheClassFoldersNameIsNamedWithItsOwner) {
  RegisterNumberScenes();
  const struct {
    const char* kind;
    const char* told;
  } kinds[] = {{"pipe", "a pipe (FIFO) of the account nobody"},
               {"file", "a file of the account nobody"},
               {"link", "a link of the account nobody to /etc/hostname"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    TitleRun run;
    const fs::path folder = run.data.path() / "Class2B";
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << folder.string() << "\n";
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    fs::rename(folder, run.data.path() / "Class2B.away");
    if (std::string(kind.kind) == "pipe") ASSERT_EQ(::mkfifo(folder.c_str(), 0644), 0);
    if (std::string(kind.kind) == "file") std::ofstream(folder) << "";
    if (std::string(kind.kind) == "link") fs::create_symlink("/etc/hostname", folder);
    if (::lchown(folder.c_str(), player_account::kNobodyUid, player_account::kNobodyUid) != 0)
      GTEST_SKIP() << "needs root to leave another account's things";
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    const std::string boxes = AllBoxes(run);
    EXPECT_NE(boxes.find("The class folder " + folder.string() + " is not there now: " + kind.told +
                         " stands at its name, and was left as it is.  Players' work is kept in "),
              std::string::npos)
        << boxes;
  }
}

// The class stick this computer knew is out, and the settings folder cannot be written: the start's box does
// not promise that the players' work is kept in a folder of it that cannot be made, and says why.
TEST(ClassFolderAway, TheStartPromisesNoKeptWorkWhereTheSettingsFolderCannotTakeIt) {
  using namespace player_account;
  if (!CanPlay()) GTEST_SKIP() << "needs root to act as an ordinary account";
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  fs::create_directories(stick);
  std::ofstream(stick / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  GiveToPlayer(run.settings.path());
  GiveToPlayer(run.data.path());
  fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  AsPlayer([&] {
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
  });
  fs::rename(stick, run.data.path() / "stick-pulled");
  ASSERT_EQ(::chmod(run.settings.path().c_str(), 0555), 0);
  AsPlayer([&] {
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    const std::string boxes = AllBoxes(run);
    EXPECT_EQ(boxes.find("Players' work is kept in"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Players' work cannot be kept for it in " + run.settings.path().string() +
                         " either: the folder cannot be written."),
              std::string::npos)
        << boxes;
  });
  ::chmod(run.settings.path().c_str(), 0755);
}

// C, new to class A, signs in while another computer holds A's list: her row waits. While she plays, the
// teacher puts class B's stick in at the same path. Her row never goes into B's list, nor her round into B's
// folder; with A's stick in again, the next sign-in there lists her with her round.
TEST(ClassFolderAway, ARowThatWaitsForOneClassesListNeverGoesIntoAnotherClasses) {
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  const fs::path classA = run.data.path() / "classA";
  const fs::path classB = run.data.path() / "classB";
  const std::string list = "1\nD,D.DAT,0\n";
  for (const fs::path& folder : {classA, classB}) {
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << list;
    std::ofstream(folder / "D.DAT") << "";
  }
  fs::rename(classA, stick);
  std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
  auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
  plat::FileLockAttempt elsewhere;
  app.checks = {{7000,
                 [&] {
                   elsewhere = plat::lock_file((stick / "class.lck").string(), std::chrono::seconds(0));
                   ASSERT_TRUE(elsewhere.held());
                 }},
                {10900, [&] {
                   elsewhere.lock.release();
                   fs::rename(stick, classA);
                   fs::rename(classB, stick);
                 }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), list) << "class B's list";
  EXPECT_FALSE(fs::exists(stick / "C.DAT")) << "a file of class B's";
  EXPECT_EQ(other_computer::ReadText(classA / "roster.txt"), list) << "class A's list, away";
  // Class A's stick in again: D signs in there, and C's row and round are A's.
  fs::rename(stick, classB);
  fs::rename(classA, stick);
  run.Make(CountingRoundOf("D"), 10500);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(other_computer::ReadText(stick / "roster.txt"), "2\nD,D.DAT,0\nC,C.DAT,0\n");
  EXPECT_EQ(CountingLine(stick / "C.DAT"), "1,1,0,1") << "C's round, once";
  EXPECT_EQ(other_computer::ReadText(classB / "roster.txt"), list);
}

}  // namespace

namespace {

// A class folder shared with the class's group (2775); another account's older program, under a umask of
// 077, left the class list or C's file 0600 there. C signs in on this account and plays a round: no other
// file is made for her, the box says why her file cannot be reached and that her answers are kept; once the
// file can be read (the teacher opened it to the group), the next start adds her round to it, once.
TEST(ClassFolderAway, AListedChildWhoseFileThisAccountCannotReadGetsNoNewFile) {
  using namespace player_account;
  if (!CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  for (const char* closed : {"roster.txt", "C.DAT"}) {
    SCOPED_TRACE(std::string(closed) + " is another account's, 0600");
    TitleRun run;
    const fs::path data = run.data.path() / "Data";
    fs::create_directories(data);
    std::ofstream(data / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(data / "C.DAT") << "";
    ASSERT_EQ(::chown(data.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(data.c_str(), 02775), 0);
    for (const char* file : {"roster.txt", "C.DAT"}) {
      ASSERT_EQ(::chown((data / file).c_str(), kClassmateUid, kClassGid), 0);
      ASSERT_EQ(::chmod((data / file).c_str(), std::string(file) == closed ? 0600 : 0664), 0);
    }
    GiveToPlayer(run.settings.path());
    fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(run.data.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make(CountingRound(), kLeaveAt + 1000);
      EXPECT_EQ(run.Run(), 1);
      const std::string boxes = AllBoxes(run);
      EXPECT_NE(boxes.find("C's answers are kept in " + run.settings.path().string() + " and added to "),
                std::string::npos)
          << boxes;
      const std::string why = std::string(closed) == "C.DAT"
                                  ? "C's progress file " + (data / "C.DAT").string() +
                                        " cannot be read: it is another account's file, which this account "
                                        "may not read."
                                  : "The class list " + (data / "roster.txt").string() + " cannot be read";
      EXPECT_NE(boxes.find(why), std::string::npos) << boxes;
      EXPECT_EQ(boxes.find("lost"), std::string::npos) << boxes;
      EXPECT_EQ(boxes.find("not saved"), std::string::npos) << boxes;
    });
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_FALSE(entry.path().filename().string().starts_with("C1")) << "no other file for her";
    EXPECT_EQ(other_computer::ReadText(data / "C.DAT"), "");
    // A start while it still cannot be read tells why her kept round waits, not another child's work.
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make("", 3000);
      EXPECT_EQ(run.Run(), 1);
      const std::string boxes = AllBoxes(run);
      EXPECT_NE(
          boxes.find("cannot be read: the account running this program may not read it.  It is added once "
                     "this account may read it"),
          std::string::npos)
          << boxes;
      EXPECT_EQ(boxes.find("other work"), std::string::npos) << boxes;
    });
    // The teacher opens the file to the class; the next start adds her round.
    ASSERT_EQ(::chmod((data / closed).c_str(), 0664), 0);
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make("", 3000);
      EXPECT_EQ(run.Run(), 1);
    });
    EXPECT_EQ(CountingLine(data / "C.DAT"), "1,1,0,1") << "her round, once, in her own file";
    EXPECT_EQ(other_computer::ReadText(data / "roster.txt"), "1\nC,C.DAT,0\n");
    for (const char* kept : {"C.DAT", "C.DAT.carrying", "roster.txt"})
      EXPECT_FALSE(fs::exists(run.settings.path() / kept)) << kept << " is left kept";
  }
}

}  // namespace

namespace {

// Fills the file system of `folder` to its last byte.
void Fill(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  std::ofstream last(folder / "filler2", std::ios::binary);
  while (last.put('f')) last.flush();
}

// Another computer holds the lock of C's new file while she signs in, and the settings folder is on a full
// disc: her answers cannot be kept there, and the box does not say they are; once the lock is free her round
// goes into her file.
TEST(ClassFolderAway, NoBoxTellsOfAnswersKeptWhereNothingCouldBeKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a full disc of its own";
  RegisterNumberScenes();
  TitleRun run;
  const fs::path data = run.data.path() / "Data";
  fs::create_directories(data);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", run.settings.path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
      ::_exit(77);
    Fill(run.settings.path());
    auto& app = run.Make(CountingRound(), kLeaveAt + 1000);
    plat::FileLockAttempt elsewhere;
    app.checks = {
        {7000,
         [&] {
           elsewhere = plat::lock_file(ProgressLockPath((data / "C.DAT").string()), std::chrono::seconds(0));
           ASSERT_TRUE(elsewhere.held());
         }},
        {10900, [&] { elsewhere.lock.release(); }},
    };
    EXPECT_EQ(run.Run(), 1);
    const std::string boxes = AllBoxes(run);
    EXPECT_EQ(boxes.find("answers are kept in"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Unable to save C's progress in " + (data / "C.DAT").string()), std::string::npos)
        << boxes;
    EXPECT_EQ(CountingLine(data / "C.DAT"), "1,1,0,1");
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace and disc of its own can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run on the full disc (its failures are printed above)";
}

// The class stick this computer knew is out, and the settings folder is on a full disc: the start's box does
// not promise that the players' work is kept there, and says why.
TEST(ClassFolderAway, TheStartPromisesNoKeptWorkOnAFullSettingsDisc) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a full disc of its own";
  RegisterNumberScenes();
  TitleRun run;
  const fs::path stick = run.data.path() / "stick";
  fs::create_directories(stick);
  std::ofstream(stick / "roster.txt") << "1\nC,C.DAT,0\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", run.settings.path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
      ::_exit(77);
    std::ofstream(run.settings.path() / "LUMORA.INI") << "[Preferences]\nSaveDir=" << stick.string() << "\n";
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    fs::rename(stick, run.data.path() / "stick-pulled");
    Fill(run.settings.path());
    run.Make("", 3000);
    EXPECT_EQ(run.Run(), 1);
    const std::string boxes = AllBoxes(run);
    EXPECT_EQ(boxes.find("Players' work is kept in"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Players' work cannot be kept for it in " + run.settings.path().string() +
                         " either: the disc is full."),
              std::string::npos)
        << boxes;
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace and disc of its own can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the runs on the full disc (their failures are printed above)";
}

}  // namespace
