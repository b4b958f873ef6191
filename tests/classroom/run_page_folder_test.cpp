// Each run's paint pages in a folder of its own in a save folder that several computers share: a start
// removes the folders of runs that died, and never a folder of a run that lives or is being made.
#include "classroom/shell/app/run_page_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "platform/files/files.h"
#include "tests/classroom/title_run.h"
#include "tests/fat_stick.h"
#include "tests/killed_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const char* text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A run in a child process that makes its page folder in `saves`, puts a page in it and is killed: it leaves
// its folder as a run that died does. Answers whether its folder was made.
bool RunKilledWithItsFolder(const fs::path& saves) {
  return testing_titles::RunKilledAfter([&](const auto& killed_here) {
    RunPageFolder own;
    const bool ok = own.Make(saves.string()) == plat::FileError::None;
    Put(fs::path(own.NamePath()) / "AAAAA", "page");
    killed_here(ok);
  });
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

TEST(RunPageFolder, EachRunHasItsOwnFolderAndRemovesOnlyItAtItsEnd) {
  datakit::TempDir saves;
  RunPageFolder a;
  RunPageFolder b;
  ASSERT_EQ(a.Make(saves.path().string()), plat::FileError::None);
  ASSERT_EQ(b.Make(saves.path().string()), plat::FileError::None);
  ASSERT_NE(a.NamePath(), b.NamePath());
  EXPECT_TRUE(IsRunPageFolderName(fs::path(a.NamePath()).filename().string()));
  Put(fs::path(a.NamePath()) / "AAAAA", "A's page");
  Put(fs::path(b.NamePath()) / "AAAAA", "B's page");
  // Either run starting again meanwhile finds both alive.
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string(), a.NamePath()), 0);
  const std::string aFolder = a.NamePath();
  const std::string bFolder = b.NamePath();
  b.Remove();
  EXPECT_FALSE(fs::exists(bFolder));
  EXPECT_TRUE(b.NamePath().empty());
  EXPECT_TRUE(fs::exists(fs::path(aFolder) / "AAAAA"));
  a.Remove();
  EXPECT_TRUE(fs::is_empty(saves.path()));
}

// A run killed while it lives leaves its folder; the next start anywhere removes it with its pages, and
// leaves a folder whose lock file is not made yet, and every other thing in the save folder.
TEST(RunPageFolder, AStartRemovesTheFoldersOfRunsThatDied) {
  datakit::TempDir saves;
  int made[2];
  ASSERT_EQ(::pipe(made), 0);
  const pid_t run = ::fork();
  if (run == 0) {
    RunPageFolder own;
    const bool ok = own.Make(saves.path().string()) == plat::FileError::None;
    Put(fs::path(own.NamePath()) / "AAAAA", "page");
    Put(fs::path(own.NamePath()) / ".AAAAA.1.tmp-a1B2c3", "part of a page");
    const char byte = ok ? 1 : 0;
    if (::write(made[1], &byte, 1) != 1) ::_exit(1);
    ::pause();  // killed here, its folder still there
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(made[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  // While it lives its folder stays.
  RunPageFolder starting;
  ASSERT_EQ(starting.Make(saves.path().string()), plat::FileError::None);
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string(), starting.NamePath()), 0);
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  fs::create_directory(saves.path() / "PAGES-0000BEEF");  // being made: no lock file yet
  fs::create_directory(saves.path() / "PAGES-notours");
  Put(saves.path() / "PAGES-notours" / "run.lock", "");
  Put(saves.path() / "C.DAT.lck", "");
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string(), starting.NamePath()), 1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(saves.path()))
    if (entry.path() != starting.NamePath()) left.push_back(entry.path().filename());
  std::ranges::sort(left);
  EXPECT_EQ(left, (std::vector<std::string>{"C.DAT.lck", "PAGES-0000BEEF", "PAGES-notours"}));
}

TEST(RunPageFolder, ASaveFolderThatCannotBeWrittenGivesNoFolderAndSaysWhy) {
  datakit::TempDir saves;
  RunPageFolder run;
  EXPECT_EQ(run.Make((saves.path() / "missing").string()), plat::FileError::NotFound);
  EXPECT_TRUE(run.NamePath().empty());
}

// A removal cut short leaves a folder without its lock file (on a FUSE stick, a removal that took the lock
// file away while it was open). A start tells it from one being made by the time since its last change,
// measured on the file system's clock: the last change of the folder the start has just made itself.
TEST(RunPageFolder, AFolderLeftWithoutItsLockFileGoesOnceNoRunCanBeMakingIt) {
  const struct {
    const char* name;
    std::chrono::minutes age;
    const char* content;  // a file in it, or none
    bool goes;
  } cases[] = {
      {"PAGES-0000000A", std::chrono::minutes(60), nullptr, true},
      {"PAGES-0000000B", std::chrono::minutes(6), nullptr, true},
      {"PAGES-0000000C", std::chrono::minutes(0), nullptr, false},  // being made this moment
      {"PAGES-0000000D", std::chrono::minutes(4), nullptr, false},
      {"PAGES-0000000E", std::chrono::minutes(60), ".fuse_hidden0000000300000001", false},  // may be open
  };
  datakit::TempDir saves;
  for (const auto& c : cases) {
    fs::create_directory(saves.path() / c.name);
    if (c.content != nullptr) Put(saves.path() / c.name / c.content, "");
  }
  RunPageFolder starting;
  ASSERT_EQ(starting.Make(saves.path().string()), plat::FileError::None);
  const fs::file_time_type now = fs::last_write_time(starting.NamePath());
  for (const auto& c : cases) fs::last_write_time(saves.path() / c.name, now - c.age);
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string(), ""), 0)
      << "with no folder of its own to tell the time";
  int going = 0;
  for (const auto& c : cases) going += c.goes ? 1 : 0;
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string(), starting.NamePath()), going);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(saves.path() / c.name), !c.goes) << c.name;
  EXPECT_TRUE(fs::exists(starting.NamePath()));
}

// On a FAT stick mounted through FUSE, which keeps a file removed while open in its folder under a hidden
// name, neither a run's end nor the start after a run that died leaves a page folder.
TEST(RunPageFolder, OnAFuseStickNoRunLeavesItsFolder) {
  testing_titles::FatStick stick;
  if (!stick.ok()) GTEST_SKIP() << stick.why_not();
  const std::string saves = stick.folder().string();
  // The file system takes in a close a moment after it returns: many runs meet that moment.
  for (int run = 0; run < 20; ++run) {
    RunPageFolder own;
    ASSERT_EQ(own.Make(saves), plat::FileError::None);
    Put(fs::path(own.NamePath()) / "AAAAA", "page");
    own.Remove();
    ASSERT_EQ(Names(stick.folder()), std::vector<std::string>{}) << "after run " << run;
  }
  ASSERT_TRUE(RunKilledWithItsFolder(stick.folder()));
  ASSERT_EQ(Names(stick.folder()).size(), 1u);
  RunPageFolder next;
  ASSERT_EQ(next.Make(saves), plat::FileError::None);
  EXPECT_EQ(RemoveEndedRunPageFolders(saves, next.NamePath()), 1);
  EXPECT_EQ(Names(stick.folder()), std::vector<std::string>{fs::path(next.NamePath()).filename()});
  next.Remove();
  EXPECT_EQ(Names(stick.folder()), std::vector<std::string>{});
}

// The page folders in `folder`.
std::vector<std::string> PageFolders(const fs::path& folder) {
  std::vector<std::string> names = Names(folder);
  std::erase_if(names, [](const std::string& name) { return !IsRunPageFolderName(name); });
  return names;
}

// The class stick this computer knew is out: a run keeps its pages in the settings folder, and is killed.
// The next start, with the stick back in, removes that run's folder there, and leaves the folder of a run of
// the same account that still lives; its own folder goes at its end.
TEST(RunPageFolder, AStartRemovesTheSettingsFoldersPagesOfARunKilledWhileTheStickWasOut) {
  TitleRun run;
  const fs::path stick = run.data.path() / "media" / "teacher" / "STICK";
  const fs::path pulled = run.data.path() / "stick-pulled";
  fs::create_directories(stick);
  Put(stick / "roster.txt", "1\nC,C.DAT,0\n");
  Put(run.settings.path() / "LUMORA.INI", ("[Preferences]\nSaveDir=" + stick.string() + "\n").c_str());
  run.Make("", 2000);
  ASSERT_EQ(run.Run(), 1);
  fs::rename(stick, pulled);
  ASSERT_TRUE(testing_titles::RunKilledAfter([&](const auto& killed_here) {
    auto& app = run.Make("", 60000);
    app.checks = {{1000, [&] { killed_here(PageFolders(run.settings.path()).size() == 1); }}};
    run.Run();
  })) << "the run killed while the stick was out kept its pages in the settings folder";
  const std::vector<std::string> killed = PageFolders(run.settings.path());
  ASSERT_EQ(killed.size(), 1u);
  RunPageFolder living;  // another run of the account's, its lock held
  ASSERT_EQ(living.Make(run.settings.path().string()), plat::FileError::None);
  fs::rename(pulled, stick);
  std::vector<std::string> atStart;
  auto& next = run.Make("", 2000);
  next.checks = {{1000, [&] { atStart = PageFolders(run.settings.path()); }}};
  ASSERT_EQ(run.Run(), 1);
  const struct {
    const char* what;
    std::string folder;
    bool stays;
  } folders[] = {
      {"the killed run's", killed.front(), false},
      {"the living run's", fs::path(living.NamePath()).filename().string(), true},
  };
  for (const auto& f : folders) {
    EXPECT_EQ(std::ranges::count(atStart, f.folder), f.stays ? 1 : 0) << f.what << " folder, at the start";
    EXPECT_EQ(fs::exists(run.settings.path() / f.folder), f.stays) << f.what << " folder, after the run";
  }
  EXPECT_TRUE(PageFolders(stick).empty()) << "the run's own pages went at its end";
}

// In a save folder every account writes, with a umask that would leave new folders open to all, a run's
// folder is its account's alone, and so is the lock in it.
TEST(RunPageFolder, ARunsFolderIsItsAccountsAlone) {
  datakit::TempDir saves;
  fs::permissions(saves.path(), fs::perms::all);
  const mode_t umask = ::umask(0);
  RunPageFolder run;
  const plat::FileError made = run.Make(saves.path().string());
  ::umask(umask);
  ASSERT_EQ(made, plat::FileError::None);
  EXPECT_EQ(fs::status(run.NamePath()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(fs::path(run.NamePath()) / RunPageFolder::kLockFileName).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

// A shared save folder (0777) and, beside it, a folder of the player's that only the player may enter, with
// a file of the player's own in it; the tree is the player's.
struct SharedSaves {
  datakit::TempDir top;
  fs::path saves = top.path() / "Data";
  fs::path own = top.path() / "home";
  fs::path stranger = top.path() / "stranger";
  SharedSaves() {
    fs::create_directories(saves);
    fs::create_directories(own);
    fs::create_directories(stranger);
    Put(own / "homework.txt", "the player's homework");
    player_account::GiveToPlayer(top.path());
    ::chown(stranger.c_str(), player_account::kNobodyUid, player_account::kNobodyUid);
    ::chmod(top.path().c_str(), 0755);
    ::chmod(saves.c_str(), 0777);
    ::chmod(own.c_str(), 0700);
    ::chmod(stranger.c_str(), 0755);
  }
};

// Another account puts a link named like a run's folder, to a folder any account may add a file to (sticky,
// as /tmp) holding a lock file of its own and files of the player's: a start takes it for no run's folder.
TEST(RunPageFolderOtherAccounts, ALinkNamedLikeARunsFolderIsNoRunsFolder) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  SharedSaves shared;
  const fs::path sticky = shared.top.path() / "tmp";
  fs::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  Put(sticky / "homework.txt", "the player's homework");
  ::chown((sticky / "homework.txt").c_str(), player_account::kPlayerUid, player_account::kPlayerUid);
  Put(sticky / RunPageFolder::kLockFileName, "");
  ::chown((sticky / RunPageFolder::kLockFileName).c_str(), player_account::kNobodyUid,
          player_account::kNobodyUid);
  ::chmod((sticky / RunPageFolder::kLockFileName).c_str(), 0666);
  player_account::AsPlayer([&] {
    auto stranger = player_account::AsAnotherAccount(
        [&] { return ::symlink(sticky.c_str(), (shared.saves / "PAGES-0000000B").c_str()) == 0; });
    ASSERT_TRUE(stranger && stranger->ready());
    RunPageFolder run;
    ASSERT_EQ(run.Make(shared.saves.string()), plat::FileError::None);
    EXPECT_EQ(RemoveEndedRunPageFolders(shared.saves.string(), run.Path()), 0);
    EXPECT_TRUE(fs::exists(sticky / "homework.txt"))
        << "a file of the player's outside the run's folder went";
    run.Remove();
    EXPECT_TRUE(fs::exists(sticky / "homework.txt"));
  });
}

// While a run lives, another account renames its folder and puts a link at its name to a folder of the
// player's that only the player may enter, or to a folder of its own: the pages still go into the run's
// folder, none into the link's, and the run's end removes nothing there.
TEST(RunPageFolderOtherAccounts, ARenamedFolderWithALinkInItsPlaceKeepsThePagesInTheRunsOwn) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  for (const bool to_players_own : {true, false}) {
    SCOPED_TRACE(to_players_own ? "a link to the player's own folder"
                                : "a link to the other account's folder");
    SharedSaves shared;
    const fs::path target = to_players_own ? shared.own : shared.stranger;
    player_account::AsPlayer([&] {
      RunPageFolder run;
      ASSERT_EQ(run.Make(shared.saves.string()), plat::FileError::None);
      const fs::path named = run.NamePath();
      const fs::path moved = shared.saves / "moved";
      ASSERT_EQ(plat::write_file_atomic(plat::join_path(run.Path(), "AAAAA"), "first page"),
                plat::FileError::None);
      auto stranger = player_account::AsAnotherAccount([&] {
        return ::rename(named.c_str(), moved.c_str()) == 0 && ::symlink(target.c_str(), named.c_str()) == 0;
      });
      ASSERT_TRUE(stranger && stranger->ready());
      ASSERT_EQ(plat::write_file_atomic(plat::join_path(run.Path(), "AAAAA.1"), "second page"),
                plat::FileError::None);
      EXPECT_EQ(Names(moved), (std::vector<std::string>{"AAAAA", "AAAAA.1", RunPageFolder::kLockFileName}));
      run.Remove();
      EXPECT_FALSE(fs::exists(moved)) << "the run's own folder goes under whatever name it has";
      EXPECT_TRUE(fs::is_symlink(named));
    });
    EXPECT_EQ(Names(target),
              to_players_own ? std::vector<std::string>{"homework.txt"} : std::vector<std::string>{});
  }
}

}  // namespace
