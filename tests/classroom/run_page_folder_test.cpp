// Each run's paint pages in a folder of its own in a save folder that several computers share: a start
// removes the folders of runs that died, and never a folder of a run that lives or is being made.
#include "classroom/shell/app/run_page_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "datakit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const char* text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(RunPageFolder, EachRunHasItsOwnFolderAndRemovesOnlyItAtItsEnd) {
  datakit::TempDir saves;
  RunPageFolder a;
  RunPageFolder b;
  ASSERT_EQ(a.Make(saves.path().string()), plat::FileError::None);
  ASSERT_EQ(b.Make(saves.path().string()), plat::FileError::None);
  ASSERT_NE(a.Path(), b.Path());
  EXPECT_TRUE(IsRunPageFolderName(fs::path(a.Path()).filename().string()));
  Put(fs::path(a.Path()) / "AAAAA", "A's page");
  Put(fs::path(b.Path()) / "AAAAA", "B's page");
  // Either run starting again meanwhile finds both alive.
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string()), 0);
  const std::string aFolder = a.Path();
  const std::string bFolder = b.Path();
  b.Remove();
  EXPECT_FALSE(fs::exists(bFolder));
  EXPECT_TRUE(b.Path().empty());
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
    Put(fs::path(own.Path()) / "AAAAA", "page");
    Put(fs::path(own.Path()) / ".AAAAA.1.tmp-a1B2c3", "part of a page");
    const char byte = ok ? 1 : 0;
    if (::write(made[1], &byte, 1) != 1) ::_exit(1);
    ::pause();  // killed here, its folder still there
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(made[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  // While it lives its folder stays.
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string()), 0);
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  fs::create_directory(saves.path() / "PAGES-0000BEEF");  // being made: no lock file yet
  fs::create_directory(saves.path() / "PAGES-notours");
  Put(saves.path() / "PAGES-notours" / "run.lock", "");
  Put(saves.path() / "C.DAT.lck", "");
  EXPECT_EQ(RemoveEndedRunPageFolders(saves.path().string()), 1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(saves.path())) left.push_back(entry.path().filename());
  std::ranges::sort(left);
  EXPECT_EQ(left, (std::vector<std::string>{"C.DAT.lck", "PAGES-0000BEEF", "PAGES-notours"}));
}

TEST(RunPageFolder, ASaveFolderThatCannotBeWrittenGivesNoFolderAndSaysWhy) {
  datakit::TempDir saves;
  RunPageFolder run;
  EXPECT_EQ(run.Make((saves.path() / "missing").string()), plat::FileError::NotFound);
  EXPECT_TRUE(run.Path().empty());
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
  EXPECT_EQ(fs::status(run.Path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(fs::path(run.Path()) / RunPageFolder::kLockFileName).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
