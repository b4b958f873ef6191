// A class folder shared as the README says (2775 with the class's group) by two ordinary accounts of the
// class's group, on computers that start, sign in and carry kept work at the same moments, with another
// account or process leaving things in the folder's way: every row and round is kept, and the boxes tell what
// stands in the way.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "classroom/numbers/number_scenes.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "platform/files/file_lock.h"
#include "platform/process/termination.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/title_run.h"
#include "tests/platform/process_test_support.h"
#include "tests/player_account.h"

namespace {

namespace fs = std::filesystem;
using player_account::AsAccount;
using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;

// The counting line of C's file in the room's folder `folder`, its fifth line.
std::string CountingLine(const fs::path& room, const std::string& folder = "Data") {
  std::istringstream text(other_computer::ReadText(room / folder / "C.DAT"));
  std::string line;
  for (int i = 0; i < 5 && std::getline(text, line);) ++i;
  return line;
}

// The room's class folder, shared with the class's group as the README says; the runs' settings folders
// their accounts' own, their disc open to read.
void SetUpRoom(const fs::path& room, const std::vector<std::pair<TitleRun*, uid_t>>& runs) {
  ASSERT_EQ(::chown(room.c_str(), 0, kClassGid), 0);
  ASSERT_EQ(::chmod(room.c_str(), 02775), 0);
  for (const auto& [run, uid] : runs) {
    for (const auto& entry : fs::recursive_directory_iterator(run->settings.path()))
      ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0);
    ASSERT_EQ(::chown(run->settings.path().c_str(), uid, uid), 0);
    fs::permissions(run->disc.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
  }
}

// A class folder (Data unless named) made by the class's teacher (root), shared as the room is.
fs::path MakeData(const fs::path& room, const std::string& name = "Data") {
  const fs::path data = room / name;
  fs::create_directories(data);
  EXPECT_EQ(::chown(data.c_str(), 0, kClassGid), 0);
  EXPECT_EQ(::chmod(data.c_str(), 02775), 0);
  return data;
}

bool BoxSays(const TitleRun& run, const std::string& words) {
  for (const auto& [box, answer] : run.platform->boxes())
    if (box.text.find(words) != std::string::npos) return true;
  return false;
}

// The first child makes Data under a umask that shares nothing; the second account's child plays in it all
// the same, and her file counts both rounds.
TEST(ClassFolderAccounts, TheSecondAccountsChildSavesInTheDataTheFirstMade) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  TitleRun first;
  TitleRun second;
  const fs::path room = first.data.path();
  second.programFolder = room;
  SetUpRoom(room, {{&first, kPlayerUid}, {&second, kClassmateUid}});
  const std::string tour = demo::lumora::counting_tour().second;
  AsAccount(kPlayerUid, {kClassGid}, [&] {
    ::umask(077);
    first.Make(tour, 60000);
    EXPECT_EQ(first.Run(), 1);
  });
  struct stat data {};
  ASSERT_EQ(::stat((room / "Data").c_str(), &data), 0);
  EXPECT_EQ(data.st_mode & 07070, 02070u) << "Data is the class group's to change";
  EXPECT_EQ(data.st_gid, kClassGid);
  struct stat file {};
  ASSERT_EQ(::stat((room / "Data" / "C.DAT").c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0060, 0060u);
  EXPECT_EQ(file.st_gid, kClassGid);
  AsAccount(kClassmateUid, {kClassGid}, [&] {
    ::umask(077);
    second.Make(tour, 60000);
    EXPECT_EQ(second.Run(), 1);
    EXPECT_FALSE(BoxSays(second, "cannot be written"));
    EXPECT_FALSE(BoxSays(second, "lost"));
  });
  EXPECT_EQ(CountingLine(room), "2,2,0,2") << "both rounds are in C's file";
}

// What another account leaves at a lock's name, as that account: a pipe, a socket, a file only it may
// write, a link, a folder. Answers whether it stands there.
bool LeaveInTheWay(const std::string& kind, const fs::path& at) {
  if (kind == "pipe" && ::mkfifo(at.c_str(), 0644) != 0) return false;
  if (kind == "file") std::ofstream(at) << "";
  if (kind == "file" && ::chmod(at.c_str(), 0644) != 0) return false;
  if (kind == "link" && ::symlink("/etc/hostname", at.c_str()) != 0) return false;
  if (kind == "folder" && ::mkdir(at.c_str(), 0755) != 0) return false;
  if (kind == "socket") {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);
    if (!bound) return false;
  }
  return ::lchown(at.c_str(), kClassmateUid, kClassmateUid) == 0;
}

// Another account left something at the class list's lock or at C's file's lock: the box names that file
// and what it is (never a folder that cannot be written), C's row or round is kept in the settings folder,
// and once the thing is gone the next start adds it: C is listed and the round counted.
TEST(ClassFolderAccounts, WhatAnotherAccountLeftAtALocksNameIsNamedAndTheWorkCarriedLater) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  const std::string tour = demo::lumora::counting_tour().second;
  const struct {
    const char* kind;
    const char* told;
  } kinds[] = {{"pipe", "a pipe (FIFO) of another account's"},
               {"socket", "a socket of another account's"},
               {"file", "a file of another account's that this account may not open"},
               {"link", "a link of another account's"},
               {"folder", "a folder of another account's"}};
  for (const char* name : {"class.lck", "C.DAT.lck"}) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(kind.kind) + " at " + name);
      TitleRun run;
      const fs::path room = run.data.path();
      SetUpRoom(room, {{&run, kPlayerUid}});
      const fs::path data = MakeData(room);
      const fs::path lock = data / name;
      ASSERT_TRUE(LeaveInTheWay(kind.kind, lock));
      AsAccount(kPlayerUid, {kClassGid}, [&] {
        run.Make(tour, 60000);
        EXPECT_EQ(run.Run(), 1);
        EXPECT_TRUE(BoxSays(run, lock.string() + " cannot be used: " + kind.told));
        EXPECT_FALSE(BoxSays(run, "the folder cannot be written"));
        EXPECT_FALSE(BoxSays(run, "roster.txt: a link"));
        EXPECT_FALSE(BoxSays(run, "lost"));
      });
      fs::remove_all(lock);
      AsAccount(kPlayerUid, {kClassGid}, [&] {
        run.Make("", 3000);
        EXPECT_EQ(run.Run(), 1);
      });
      EXPECT_NE(other_computer::ReadText(data / "roster.txt").find("C,C.DAT"), std::string::npos);
      EXPECT_EQ(CountingLine(room), "1,1,0,1");
    }
  }
}

// The teacher takes write away from the class folder while C plays: from the class's group (2775 to 2755, as
// at a term's end), or, where the folder is C's account's own, from everyone (2555), its lock file left open
// to the group by a round played while it was shared. C's round is kept in her settings folder as when the
// folder is away, the box says the folder cannot be written (not that the round is lost, nor that her own
// lock file stands in the way), and once the folder can be written again the next start adds her round, once.
TEST(ClassFolderAccounts, ARoundPlayedWhileTheClassFolderIsReadOnlyIsKeptAndCarriedOnceWritable) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  const struct {
    const char* name;
    uid_t owner;
    mode_t readOnly;
  } cases[] = {{"the teacher's folder, 2755", 0, 02755}, {"C's own folder, 2555", kPlayerUid, 02555}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    const fs::path room = run.data.path();
    SetUpRoom(room, {{&run, kPlayerUid}});
    const fs::path data = MakeData(room);
    ASSERT_EQ(::chown(data.c_str(), c.owner, kClassGid), 0);
    std::ofstream(data / "roster.txt") << "1\nC,C.DAT,0\n";
    std::ofstream(data / "C.DAT") << "";
    std::ofstream(data / "C.DAT.lck") << "";
    for (const char* file : {"roster.txt", "C.DAT", "C.DAT.lck"}) {
      ASSERT_EQ(::chown((data / file).c_str(), kPlayerUid, kClassGid), 0);
      ASSERT_EQ(::chmod((data / file).c_str(), 0660), 0);
    }
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      auto& app = run.Make(demo::lumora::counting_tour().second, 60000);
      // C has signed in; the teacher (root) takes write away.
      app.checks = {{9000, [&] {
                       ASSERT_EQ(::seteuid(0), 0);
                       ::chmod(data.c_str(), c.readOnly);
                       ASSERT_EQ(::seteuid(kPlayerUid), 0);
                     }}};
      EXPECT_EQ(run.Run(), 1);
      EXPECT_TRUE(BoxSays(run, "Unable to save C's progress in " + (data / "C.DAT").string() +
                                   ": the folder cannot be written.  C's answers are kept in " +
                                   run.settings.path().string() +
                                   " and added to C.DAT once it can be written"));
      EXPECT_FALSE(BoxSays(run, "lost"));
      EXPECT_FALSE(BoxSays(run, "lock file"));
    });
    EXPECT_EQ(other_computer::ReadText(data / "C.DAT"), "") << "nothing written while it could not be";
    ASSERT_EQ(::chmod(data.c_str(), 02775), 0);
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make("", 3000);
      EXPECT_EQ(run.Run(), 1);
      EXPECT_FALSE(BoxSays(run, "lost"));
    });
    EXPECT_EQ(CountingLine(room), "1,1,0,1") << "her round, once";
    for (const auto& entry : fs::recursive_directory_iterator(run.settings.path()))
      for (const char* kept : {"C.DAT", "C.DAT.carrying"})
        EXPECT_NE(entry.path().filename(), kept) << "left kept: " << entry.path();
  }
}

// Holds the class list's lock and C's file's lock until the object goes, in a process of its own.
std::unique_ptr<plat::testing::HoldingProcess> HoldBothLocks(const fs::path& data) {
  return std::make_unique<plat::testing::HoldingProcess>(false, [data] {
    static plat::FileLockAttempt list, file;
    list = plat::lock_file((data / "class.lck").string());
    file = plat::lock_file((data / "C.DAT.lck").string());
    return list.held() && file.held();
  });
}

// A room whose class list's lock and C's file's lock another process holds until the locks are let go.
class HeldLocksRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
    RegisterNumberScenes();
    SetUpRoom(room, {{&run, kPlayerUid}});
    data = MakeData(room);
    holder = HoldBothLocks(data);
    ASSERT_TRUE(holder->ready());
  }
  // The locks are let go, and the player's program starts again (and ends): C is listed then.
  void StartAgainOnceFree() {
    holder.reset();
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make("", 3000);
      EXPECT_EQ(run.Run(), 1);
    });
    EXPECT_NE(other_computer::ReadText(data / "roster.txt").find("C,C.DAT"), std::string::npos);
  }

  TitleRun run;
  const fs::path room = run.data.path();
  fs::path data;
  std::unique_ptr<plat::testing::HoldingProcess> holder;
  const std::string tour = demo::lumora::counting_tour().second;
};

// Held for the whole run: C's row and round are kept in the settings folder, and added to the list and C's
// file at the next start, once the locks are free.
TEST_F(HeldLocksRoom, ARowAndARoundKeptFromAListAndFileHeldAllRunAreAddedOnceFree) {
  AsAccount(kPlayerUid, {kClassGid}, [&] {
    run.Make(tour, 60000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_FALSE(BoxSays(run, "lost"));
    EXPECT_TRUE(BoxSays(run, "added to it as soon as it is free"));
  });
  EXPECT_FALSE(fs::exists(data / "C.DAT"));
  StartAgainOnceFree();
  EXPECT_EQ(CountingLine(room), "1,1,0,1");
}

// Asked to end while both locks are held, the program ends within two seconds, and C's row is kept for the
// next start once they are free.
TEST_F(HeldLocksRoom, AnEndAskedForCutsLockWaitsShortAndLosesNothing) {
  AsAccount(kPlayerUid, {kClassGid}, [&] {
    plat::catch_termination_signals();
    run.Make(tour, 60000);
    std::atomic<std::int64_t> asked{0};
    // By then the sign-in waits for the list's lock, and every save after it for a lock.
    std::thread ender([&asked] {
      std::this_thread::sleep_for(std::chrono::seconds(4));
      asked = std::chrono::steady_clock::now().time_since_epoch().count();
      ::kill(::getpid(), SIGTERM);
    });
    EXPECT_EQ(run.Run(), 1);
    const auto ended = std::chrono::steady_clock::now().time_since_epoch().count();
    ender.join();
    EXPECT_LT(std::chrono::steady_clock::duration(ended - asked.load()), std::chrono::seconds(2));
  });
  StartAgainOnceFree();
}

// The player's settings name the class folder `folder` of the room as the save folder.
void NameSaveFolder(const TitleRun& run, const std::string& folder) {
  const fs::path settings = run.settings.path() / "LUMORA.INI";
  std::ofstream(settings) << "[Preferences]\r\nSaveDir=C:\\" << folder << "\\\r\n";
  ASSERT_EQ(::chown(settings.c_str(), kPlayerUid, kPlayerUid), 0);
}

// A class folder the settings name (a class's shared folder), its class list and C's file held for the whole
// run: C's row and round wait in the settings folder, apart for that folder. A run on another class's folder
// meanwhile adds nothing of them there; once the locks are free, the next start on C's class folder lists C
// and counts his round.
TEST(ClassFolderAccounts, WorkKeptFromANamedClassFolderGoesIntoThatFolderOnly) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  RegisterNumberScenes();
  TitleRun run;
  const fs::path room = run.data.path();
  SetUpRoom(room, {{&run, kPlayerUid}});
  const fs::path mine = MakeData(room, "Class2B");
  const fs::path other = MakeData(room, "Class3A");
  NameSaveFolder(run, "Class2B");
  auto holder = HoldBothLocks(mine);
  ASSERT_TRUE(holder->ready());
  AsAccount(kPlayerUid, {kClassGid}, [&] {
    run.Make(demo::lumora::counting_tour().second, 60000);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_FALSE(BoxSays(run, "lost"));
    EXPECT_TRUE(BoxSays(run, "added to it as soon as it is free"));
    EXPECT_TRUE(BoxSays(run, "added to C.DAT as soon as it is free"));
  });
  EXPECT_FALSE(fs::exists(mine / "C.DAT"));
  const auto startOn = [&run](const std::string& folder) {
    NameSaveFolder(run, folder);
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      run.Make("", 3000);
      EXPECT_EQ(run.Run(), 1);
      EXPECT_FALSE(BoxSays(run, "lost"));
    });
  };
  startOn("Class3A");
  EXPECT_FALSE(fs::exists(other / "C.DAT"));
  EXPECT_FALSE(fs::exists(other / "roster.txt"));
  holder.reset();
  startOn("Class2B");
  EXPECT_NE(other_computer::ReadText(mine / "roster.txt").find("C,C.DAT"), std::string::npos);
  EXPECT_EQ(CountingLine(room, "Class2B"), "1,1,0,1");
  EXPECT_FALSE(fs::exists(other / "C.DAT"));
}

}  // namespace
