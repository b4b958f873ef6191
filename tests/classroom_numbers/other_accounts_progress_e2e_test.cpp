// The title run by an ordinary account whose save folder only that account writes (0755, the player's), on
// a computer other accounts share: another account can look into the folder but hold none of its locks.
#include <fcntl.h>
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

}  // namespace
