// The classroom title run by an ordinary account where its folders hold links: a save folder that is the
// account's own link to a class folder elsewhere is the class folder; a class list that another account
// links from its own files is read when that account may read it itself, and is told and left as it is when
// the link leads where that account may not go.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/shell/controls/text_item.h"
#include "classroom/shell/scenes/report/progress_report_scene.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "datakit/classroom/classroom_records.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "framework/scene/artists/mm_string_artist.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace fs = std::filesystem;
using player_account::kNobodyUid;
using player_account::kPlayerUid;
using title_script::Click;
using namespace demo::lumora;
using L = OpeningLayout;

using title_script::kSkipSplash;
constexpr int kReportDoorX = door_x(22) + L::kDoorWidth / 2, kReportDoorY = door_y(22) + L::kDoorHeight / 2;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string CellText(int row, int level, int line) {
  const auto& cells = TheProgressReportScene->CellTexts();
  const std::size_t index = static_cast<std::size_t>((row * 3 + level) * 2 + line);
  return index < cells.size() ? cells[index]->Artist()->GetText() : "(none)";
}

// The run's folders given to the player, as an account's own folders are.
void GiveRunToPlayer(TitleRun& run) {
  for (const datakit::TempDir* folder : {&run.disc, &run.data, &run.settings}) {
    player_account::GiveToPlayer(folder->path());
    ::chmod(folder->path().c_str(), 0755);
  }
}

// The save folder Data is the player's own link to a class folder elsewhere holding ANNA's work: ANNA's
// counters are found there, and a new child's row and file are written there, never into the settings
// folder, and the link stays a link.
TEST(LinkedFolders, ASaveFolderThatIsTheUsersLinkIsTheClassFolder) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player";
  TitleRun run;
  datakit::TempDir elsewhere;
  const fs::path classFolder = elsewhere.path() / "Class2B";
  fs::create_directories(classFolder);
  const std::string roster =
      datakit::classroom::roster_file({{"ANNA", "ANNA.DAT", 0}, {"ZOE", "ZOE.DAT", 0}});
  WriteText(classFolder / "roster.txt", roster);
  datakit::classroom::ProgressCells cells{};
  cells[0][0] = {1, 2, 7, 3};  // right, wrong, medals, played
  WriteText(classFolder / "ANNA.DAT", datakit::classroom::progress_file(cells));
  fs::remove_all(run.data.path() / "Data");
  GiveRunToPlayer(run);
  player_account::GiveToPlayer(elsewhere.path());
  ::chmod(elsewhere.path().c_str(), 0755);
  const fs::path link = run.data.path() / "Data";

  player_account::AsPlayer([&] {
    fs::create_symlink(classFolder, link);
    // ANNA, first in the list, signs in and opens the report.
    const std::string annasRun = kSkipSplash + Click(5600, L::kRosterLeft + 60, L::kRosterTop + 16) +
                                 Click(6500, L::kOkX + 40, L::kOkY + 23) +
                                 Click(11000, kReportDoorX, kReportDoorY);
    {
      auto& app = run.Make(annasRun, 13000);
      app.checks = {{5500,
                     [&] {
                       ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                       ASSERT_EQ(TheSignInScene->Roster().size(), 2u);
                       EXPECT_EQ(TheSignInScene->Roster()[0].name, "ANNA");
                     }},
                    {12800, [&] {
                       ASSERT_EQ(app.CurrentScene(), TheProgressReportScene);
                       EXPECT_EQ(CellText(0, 0, 0), "3 games");
                     }}};
      EXPECT_EQ(run.Run(), 1);
      EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes()[0].first.text;
    }
    // A new child signs in.
    {
      auto& app = run.Make(kSkipSplash + "6000 text \"ab\"\n6300 key return\n", 9000);
      EXPECT_EQ(run.Run(), 1);
      (void)app;
    }
  });
  EXPECT_TRUE(fs::is_symlink(link)) << "the save folder stays the user's link";
  const std::string written = ReadText(classFolder / "roster.txt");
  for (const char* name : {"ANNA,ANNA.DAT", "ZOE,ZOE.DAT", "AB,AB.DAT"})
    EXPECT_NE(written.find(name), std::string::npos) << name << " is not in\n" << written;
  EXPECT_TRUE(fs::exists(classFolder / "AB.DAT"));
  for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
    EXPECT_NE(entry.path().extension(), ".DAT") << entry.path() << ": work kept beside the settings";
}

// The teacher's account links the class list into the shared class folder from her own folder. The list is
// read where she may read it herself (her own list, or one every account may read); a link to a list of
// the player's that she may not read is refused and told as such, and the list is never written over. The
// player's own link to a list of the player's is followed for reading and writing: a new child's row goes
// into the list it leads to.
TEST(LinkedFolders, AClassListBehindALinkIsReadWhereTheLinksMakerMayRead) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string list = datakit::classroom::roster_file({{"ANNA", "ANNA.DAT", 0}, {"BEN", "BEN.DAT", 1}});
  const struct {
    const char* label;
    uid_t linkOwner;
    uid_t folderOwner;  // of the folder the list lies in
    mode_t folderMode;
    uid_t listOwner;
    mode_t listMode;
    bool read;
  } cases[] = {
      {"her own list", kNobodyUid, kNobodyUid, 0755, kNobodyUid, 0644, true},
      {"root's list every account may read", kNobodyUid, 0, 0755, 0, 0644, true},
      {"a list of the player's that she may not read", kNobodyUid, kPlayerUid, 0700, kPlayerUid, 0644, false},
      {"the player's own link to a list of the player's", kPlayerUid, kPlayerUid, 0700, kPlayerUid, 0644,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    datakit::TempDir home;
    const fs::path listFolder = home.path() / "lists";
    fs::create_directories(listFolder);
    const fs::path target = listFolder / "class2b.txt";
    WriteText(target, list);
    GiveRunToPlayer(run);
    ::chmod(home.path().c_str(), 0755);
    ::chown(listFolder.c_str(), c.folderOwner, c.folderOwner);
    ::chmod(listFolder.c_str(), c.folderMode);
    ::chown(target.c_str(), c.listOwner, c.listOwner);
    ::chmod(target.c_str(), c.listMode);
    const fs::path data = run.data.path() / "Data";
    fs::create_directories(data);
    player_account::GiveToPlayer(data);
    ::chmod(data.c_str(), 0777);  // a class folder every account writes
    const fs::path roster = data / "roster.txt";
    ASSERT_EQ(::symlink(target.c_str(), roster.c_str()), 0);
    ASSERT_EQ(::lchown(roster.c_str(), c.linkOwner, c.linkOwner), 0);

    player_account::AsPlayer([&] {
      auto& app = run.Make(kSkipSplash + "6000 text \"cd\"\n6300 key return\n", 9000);
      std::vector<std::string> listed;
      app.checks = {{5500, [&] {
                       ASSERT_EQ(app.CurrentScene(), TheSignInScene);
                       for (const auto& entry : TheSignInScene->Roster()) listed.push_back(entry.name);
                     }}};
      EXPECT_EQ(run.Run(), 1);
      const std::vector<std::string> children = {"ANNA", "BEN"};
      EXPECT_EQ(listed, c.read ? children : std::vector<std::string>());
      if (!c.read) {
        ASSERT_FALSE(run.platform->boxes().empty());
        const std::string& text = run.platform->boxes()[0].first.text;
        EXPECT_NE(text.find("a link another account made is not followed"), std::string::npos) << text;
        EXPECT_NE(text.find("roster.txt"), std::string::npos) << text;
        EXPECT_EQ(text.find("missing"), std::string::npos) << text;
        EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
      }
    });
    EXPECT_TRUE(fs::is_symlink(roster)) << "the link is left in place";
    if (c.linkOwner == kPlayerUid) {
      EXPECT_NE(ReadText(target).find("CD,CD.DAT"), std::string::npos) << ReadText(target);
      EXPECT_NE(ReadText(target).find("BEN,BEN.DAT"), std::string::npos) << ReadText(target);
    } else {
      EXPECT_EQ(ReadText(target), list) << "the list the link leads to is as it was";
    }
  }
}

// Every box names what keeps the class list or the save folder away, and the folder it is about: a
// teacher's list linked in from her home that other accounts may not enter, a linked list whose own folder
// cannot be written, a save folder that is a loop of links. The list stays as it was and the link in place.
TEST(LinkedFolders, BoxesNameWhatKeepsTheListOrTheFolderAway) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  const std::string list = datakit::classroom::roster_file({{"ANNA", "ANNA.DAT", 0}, {"BEN", "BEN.DAT", 1}});
  enum class Setup : std::uint8_t { kLinkedList, kDataLoop };
  const struct {
    const char* label;
    Setup setup;
    uid_t owner;            // of the link, the list's folder above (the home) and the list's folder
    mode_t homeMode;        // the folder above the list's folder
    mode_t listFolderMode;  // the list's own folder
    // What the box says, one of these ("{home}", "{lists}", "{roster}", "{Data}", "{Data2}" name the
    // folders and files).
    std::vector<std::string> said;
  } cases[] = {
      {"a teacher's list in her home other accounts may not enter",
       Setup::kLinkedList,
       kNobodyUid,
       0750,
       0755,
       {"{home}: a folder this account cannot enter"}},
      // Written through no other account's link either: then that link is what stands in the way.
      {"a teacher's list whose folder cannot be written",
       Setup::kLinkedList,
       kNobodyUid,
       0755,
       0755,
       {"the folder {lists} cannot be written", "{roster}: a link another account made stands in its way"}},
      {"root's link to a list whose folder cannot be written",
       Setup::kLinkedList,
       0,
       0755,
       0755,
       {"the folder {lists} cannot be written"}},
      {"a save folder that is a loop of links",
       Setup::kDataLoop,
       kPlayerUid,
       0755,
       0755,
       {"{Data}: a loop of links", "{Data2}: a loop of links"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TitleRun run;
    datakit::TempDir top;
    const fs::path home = top.path() / "teacher";
    const fs::path listFolder = home / "lists";
    fs::create_directories(listFolder);
    const fs::path target = listFolder / "class2b.txt";
    WriteText(target, list);
    GiveRunToPlayer(run);
    ::chmod(top.path().c_str(), 0755);
    for (const fs::path& own : {home, listFolder, target})
      ASSERT_EQ(::chown(own.c_str(), c.owner, c.owner), 0);
    ::chmod(home.c_str(), c.homeMode);
    ::chmod(listFolder.c_str(), c.listFolderMode);
    ::chmod(target.c_str(), 0644);
    const fs::path data = run.data.path() / "Data";
    const fs::path roster = data / "roster.txt";
    if (c.setup == Setup::kLinkedList) {
      fs::create_directories(data);
      player_account::GiveToPlayer(data);
      ::chmod(data.c_str(), 01777);  // a class folder every account writes, each its own files only
      ASSERT_EQ(::symlink(target.c_str(), roster.c_str()), 0);
      ASSERT_EQ(::lchown(roster.c_str(), c.owner, c.owner), 0);
    } else {
      fs::remove_all(data);
      fs::create_symlink(run.data.path() / "Data2", data);
      fs::create_symlink(data, run.data.path() / "Data2");
      player_account::GiveToPlayer(run.data.path());
    }
    const std::map<std::string, fs::path> named = {{"{home}", home},
                                                   {"{lists}", listFolder},
                                                   {"{roster}", roster},
                                                   {"{Data}", data},
                                                   {"{Data2}", data.parent_path() / "Data2"}};
    const auto filled = [&named](std::string text) {
      for (const auto& [mark, path] : named)
        if (const std::size_t at = text.find(mark); at != std::string::npos)
          text.replace(at, mark.size(), path.string());
      return text;
    };
    std::string boxes;
    player_account::AsPlayer([&] {
      auto& app = run.Make(kSkipSplash + "6000 text \"cd\"\n6300 key return\n", 9000);
      (void)app;
      run.Run();
      std::string told;
      for (const auto& box : run.platform->boxes()) told += box.first.text + "\n";
      WriteText(run.settings.path() / "boxes.txt", told);
    });
    boxes = ReadText(run.settings.path() / "boxes.txt");
    EXPECT_TRUE(std::ranges::any_of(
        c.said, [&](const std::string& what) { return boxes.find(filled(what)) != std::string::npos; }))
        << "the box names the cause and its folder (" << filled(c.said[0]) << "):\n"
        << boxes;
    for (const char* untrue : {"the folder cannot be written", "is a file, not a folder",
                               "a link another account made is not followed", "missing", "damaged"})
      EXPECT_EQ(boxes.find(untrue), std::string::npos) << boxes;
    if (c.setup == Setup::kLinkedList) {
      EXPECT_TRUE(fs::is_symlink(roster)) << "the link is left in place";
      EXPECT_EQ(ReadText(target), list) << "the list the link leads to is as it was";
    }
  }
}

}  // namespace
