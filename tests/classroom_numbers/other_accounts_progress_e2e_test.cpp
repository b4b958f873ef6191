// The title run by an ordinary account whose save folder only that account writes (0755, the player's), on
// a computer other accounts share: another account can look into the folder but hold none of its locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classroom/numbers/number_scenes.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using player_account::AsAnotherAccount;
using player_account::AsPlayer;

// The counting line of C's file, its fifth line.
std::string CountingLine(const fs::path& data) {
  std::istringstream text(other_computer::ReadText(data / "Data" / "C.DAT"));
  std::string line;
  for (int i = 0; i < 5 && std::getline(text, line);) ++i;
  return line;
}

// Holds a lock on every lock file under `folder` that this account can open: a write lock where it can open
// the file for writing, else a read lock, which keeps a write lock out as well. The files stay open (and so
// held) for as long as the process lives; answers the paths it holds.
std::vector<std::string> HoldEveryLock(const fs::path& folder) {
  std::vector<std::string> held;
  std::error_code error;
  for (auto it =
           fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    if (!path.ends_with(".lck") && !path.ends_with(".lock")) continue;
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    short type = F_WRLCK;
    if (fd < 0) {
      fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      type = F_RDLCK;
    }
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &region) == 0) held.push_back(path);
  }
  return held;
}

// C plays a counting round; then, while another account holds what it can of the save folder's lock files
// (class.lck and C.DAT.lck, made by that round), C plays a second round: her file counts both, and no box
// says that anything could not be saved.
TEST(OtherAccounts, AnotherAccountHoldsNoLockOfASaveFolderOnlyThePlayerWrites) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  RegisterNumberScenes();
  TitleRun first;
  TitleRun second;
  const fs::path data = first.data.path();
  fs::create_directories(data / "Data");
  std::ofstream(data / "Data" / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(data / "Data" / "C.DAT") << "";
  second.programFolder = data;
  for (const TitleRun* run : {&first, &second}) {
    player_account::GiveToPlayer(run->data.path());
    player_account::GiveToPlayer(run->settings.path());
    fs::permissions(run->disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  }
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data / "Data", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  const std::string tour = demo::lumora::counting_tour().second;

  AsPlayer([&] {
    first.Make(tour, 60000);
    EXPECT_EQ(first.Run(), 1);
    ASSERT_EQ(CountingLine(data), "1,1,0,1");
    ASSERT_TRUE(fs::exists(data / "Data" / "class.lck"));
    ASSERT_TRUE(fs::exists(data / "Data" / "C.DAT.lck"));
    first.app.reset();  // the first program has ended: the second is no second copy of it

    auto stranger = AsAnotherAccount([&] {
      for (const std::string& path : HoldEveryLock(data))
        std::fprintf(stderr, "another account holds %s\n", path.c_str());
      return true;
    });
    ASSERT_TRUE(stranger && stranger->ready());

    second.Make(tour, 60000);
    EXPECT_EQ(second.Run(), 1);
    EXPECT_EQ(CountingLine(data), "2,2,0,2") << "the second round is kept in C's file";
    for (const auto& [box, answer] : second.platform->boxes()) {
      EXPECT_EQ(box.text.find("lost"), std::string::npos) << box.text;
      EXPECT_EQ(box.text.find("another computer"), std::string::npos) << box.text;
    }
  });
}

// A class folder every account may change (0777): while no program runs, another account puts links to a
// file only the player may read, outside the save folder, in place of C's file and the class list. C's next
// round passes the links over: the class list (which names children this run cannot read, C's file among
// them) is left as it is and told as another account's link, so no file is made for C and her round is kept
// in the settings folder until the list can be read; nothing is written through the links, and no box blames
// a folder that is not there or a file taken away during its write.
TEST(OtherAccounts, LinksOfAnotherAccountLeadingOutOfTheClassFolderArePassedOver) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  RegisterNumberScenes();
  TitleRun first;
  TitleRun second;
  const fs::path data = first.data.path();
  const fs::path folder = data / "Data";
  fs::create_directories(folder);
  std::ofstream(folder / "roster.txt") << "1\nC,C.DAT,0\n";
  std::ofstream(folder / "C.DAT") << "";
  second.programFolder = data;
  const fs::path diary = first.settings.path() / "diary.txt";
  constexpr std::string_view kDiary = "the player's own words\n";
  std::ofstream(diary) << kDiary;
  for (const TitleRun* run : {&first, &second}) {
    player_account::GiveToPlayer(run->data.path());
    player_account::GiveToPlayer(run->settings.path());
    fs::permissions(run->disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  }
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::all);
  fs::permissions(first.settings.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(diary, fs::perms::owner_read | fs::perms::owner_write);
  const std::string tour = demo::lumora::counting_tour().second;

  AsPlayer([&] {
    first.Make(tour, 60000);
    EXPECT_EQ(first.Run(), 1);
    ASSERT_EQ(CountingLine(data), "1,1,0,1");
    first.app.reset();

    auto stranger = AsAnotherAccount([&] {
      bool linked = true;
      for (const char* name : {"C.DAT", "roster.txt"}) {
        const fs::path path = folder / name;
        linked = linked && ::unlink(path.c_str()) == 0 && ::symlink(diary.c_str(), path.c_str()) == 0;
      }
      return linked;
    });
    ASSERT_TRUE(stranger && stranger->ready());

    second.Make(tour, 60000);
    EXPECT_EQ(second.Run(), 1);
    struct stat status {};
    for (const char* name : {"C.DAT", "roster.txt"}) {
      ASSERT_EQ(::lstat((folder / name).c_str(), &status), 0);
      EXPECT_TRUE(S_ISLNK(status.st_mode)) << name << " is left as it is";
    }
    EXPECT_NE(other_computer::ReadText(second.settings.path() / "C.DAT").find("\n1,1,0,1\n"),
              std::string::npos)
        << "the second round is kept";
    EXPECT_EQ(other_computer::ReadText(diary), kDiary) << "nothing was written through a link";
    bool linkTold = false;
    bool roundKept = false;
    for (const auto& [box, answer] : second.platform->boxes()) {
      linkTold = linkTold || (box.text.find("roster.txt cannot be read: a link another account made is not "
                                            "followed") != std::string::npos);
      roundKept = roundKept || box.text.find("C's answers are kept in") != std::string::npos;
      EXPECT_EQ(box.text.find("is not there"), std::string::npos) << box.text;
      EXPECT_EQ(box.text.find("removed it"), std::string::npos) << box.text;
      EXPECT_EQ(box.text.find("lost"), std::string::npos) << box.text;
    }
    EXPECT_TRUE(linkTold);
    EXPECT_TRUE(roundKept) << "a box tells that C's round is kept";
  });
}

// A class folder every account may write whose sticky bit lets only a file's owner replace it (1777): where
// the class list or C's file is another account's, the player's round cannot be written over it, and the box
// says so instead of telling a folder that cannot be written.
TEST(OtherAccounts, AStickyClassFolderIsToldAsTheCauseOfAnUnwrittenFile) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the player and another account";
  RegisterNumberScenes();
  const struct {
    const char* roster;
    bool progressFile;  // C.DAT stands, another account's
  } cases[] = {
      {"1\nD,D.DAT,0\n", false},  // C is added to another account's list
      {"1\nC,C.DAT,0\n", true},   // C's round goes into another account's file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roster);
    TitleRun run;
    const fs::path data = run.data.path();
    const fs::path folder = data / "Data";
    fs::create_directories(folder);
    std::ofstream(folder / "roster.txt") << c.roster;
    if (c.progressFile) std::ofstream(folder / "C.DAT") << "";
    player_account::GiveToPlayer(run.settings.path());
    for (const fs::path& file : fs::directory_iterator(folder))
      ASSERT_EQ(::chown(file.c_str(), player_account::kNobodyUid, player_account::kNobodyUid), 0);
    fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    const std::string tour = demo::lumora::counting_tour().second;

    AsPlayer([&] {
      run.Make(tour, 60000);
      EXPECT_EQ(run.Run(), 1);
      bool told = false;
      for (const auto& [box, answer] : run.platform->boxes()) {
        EXPECT_EQ(box.text.find("the folder cannot be written"), std::string::npos) << box.text;
        told = told || box.text.find(
                           "it belongs to another account, and the folder lets only a file's owner "
                           "replace it") != std::string::npos;
      }
      EXPECT_TRUE(told) << "a box tells why the file was not written";
    });
  }
}

}  // namespace
