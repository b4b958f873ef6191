// Computers of one room, of the class's two accounts, meeting in the class folder at the worst moments: a
// whole write of this run is held between its writing and its renaming (the files service's pause for tests)
// while another computer starts or signs a child in there.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "classroom/shell/app/leftover_temp_files.h"
#include "datakit/temp_dir.h"
#include "platform/files/files.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace {

namespace fs = std::filesystem;

using title_script::kSkipSplash;

std::string SignIn(int at, const std::string& name) {
  return std::to_string(at) + " text \"" + name + "\"\n" + std::to_string(at + 300) + " key return\n";
}

void GiveTo(const fs::path& folder, uid_t uid) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0);
  ASSERT_EQ(::chown(folder.c_str(), uid, uid), 0);
}

// Calls `moment` once, while the first whole write of a file whose path ends with `ending` waits to be
// renamed.
class WriteHeldAt {
 public:
  WriteHeldAt(std::string ending, std::function<void()> moment) {
    plat::set_whole_write_pause(
        [this, ending = std::move(ending), moment = std::move(moment)](const std::string& path) {
          if (done_ || !path.ends_with(ending)) return;
          done_ = true;
          moment();
        });
  }
  ~WriteHeldAt() { plat::set_whole_write_pause(nullptr); }
  bool Done() const { return done_; }

 private:
  bool done_ = false;
};

// The room's class folder, shared with the class's group as the README says; the run's settings folder the
// player's own, its disc open to read.
void SetUpRoom(const TitleRun& run) {
  ASSERT_EQ(::chown(run.data.path().c_str(), 0, player_account::kClassGid), 0);
  ASSERT_EQ(::chmod(run.data.path().c_str(), 02775), 0);
  GiveTo(run.settings.path(), player_account::kPlayerUid);
  fs::permissions(run.disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
}

// From the player's part: `body` run by the class's other account, in a process of its own, waited for.
void AsClassmate(const std::function<void()>& body) {
  using namespace player_account;
  ASSERT_EQ(::seteuid(0), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    body();
    ::_exit(0);
  }
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  ASSERT_EQ(::seteuid(kPlayerUid), 0);
  EXPECT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Computer A, of one account, carries the class list it kept into Data while computer B, of the class's other
// account, signs CARL in: CARL stays listed with his own file, beside the children A carried and A's later
// sign-in of ANN.
TEST(ClassFolderMoments, AListCarriedWhileAnotherComputerSignsAChildInKeepsThatChild) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  TitleRun a;
  datakit::TempDir homeB;
  const fs::path data = a.data.path() / "Data";
  std::ofstream(a.settings.path() / "roster.txt") << "1\nMIA,MIA.DAT,0\n";
  std::ofstream(a.settings.path() / "MIA.DAT") << "";
  SetUpRoom(a);
  for (const char* folder : {"config", "runtime"}) fs::create_directories(homeB.path() / folder);
  GiveTo(homeB.path(), player_account::kClassmateUid);
  const std::string asClassmate = "setpriv --reuid=" + std::to_string(player_account::kClassmateUid) +
                                  " --regid=" + std::to_string(player_account::kClassmateUid) +
                                  " --groups=" + std::to_string(player_account::kClassGid) + " ";
  player_account::AsAccount(player_account::kPlayerUid, {player_account::kClassGid}, [&] {
    const WriteHeldAt held("/Data/roster.txt", [&] {
      // The program of the other account, started as that account.
      // (The shell keeps root only when it is root through and through.)
      ASSERT_EQ(::setresuid(0, 0, 0), 0);
      EXPECT_EQ(other_computer::Run(a, homeB, kSkipSplash + SignIn(6000, "carl"), 9000, asClassmate), 0);
      ASSERT_EQ(::setresuid(player_account::kPlayerUid, player_account::kPlayerUid, 0), 0);
    });
    a.Make(kSkipSplash + SignIn(6000, "ann"), 9000);
    EXPECT_EQ(a.Run(), 1);
    EXPECT_TRUE(held.Done());
  });
  const std::string list = other_computer::ReadText(data / "roster.txt");
  for (const char* row : {"MIA,MIA.DAT,0\n", "CARL,CARL.DAT,0\n", "ANN,ANN.DAT,0\n"})
    EXPECT_NE(list.find(row), std::string::npos) << list;
  struct stat carl {};
  ASSERT_EQ(::stat((data / "CARL.DAT").c_str(), &carl), 0);
  EXPECT_EQ(carl.st_uid, player_account::kClassmateUid) << "CARL's file is the one B made for him";
  EXPECT_FALSE(fs::exists(data / "CARL1.DAT")) << "CARL has one file";
}

// A new child's first file is written while another computer, of the class's other account, starts and clears
// what runs cut short left: the file is made, and no box tells of a save that failed.
TEST(ClassFolderMoments, ANewChildsFileWrittenWhileAnotherComputerStartsIsMade) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  TitleRun run;
  run.WriteData("Data/roster.txt", "1\nZOE,ZOE.DAT,0\n");
  const fs::path data = run.data.path() / "Data";
  SetUpRoom(run);
  ASSERT_EQ(::chown(data.c_str(), 0, player_account::kClassGid), 0);
  ASSERT_EQ(::chmod(data.c_str(), 02775), 0);
  player_account::AsAccount(player_account::kPlayerUid, {player_account::kClassGid}, [&] {
    const WriteHeldAt held("/Data/EMIL.DAT",
                           [&] { AsClassmate([&] { RemoveLeftoverTempFiles(data.string()); }); });
    run.Make(kSkipSplash + SignIn(6000, "emil"), 9000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_TRUE(held.Done());
    for (const auto& [box, answer] : run.platform->boxes()) ADD_FAILURE() << box.text;
  });
  EXPECT_TRUE(fs::exists(data / "EMIL.DAT"));
}

}  // namespace
