// Two accounts of one group share a folder: what the classmate's links there lead a title of the player's to
// read. Each is followed only to what the classmate owns or every account may read (access lists counted),
// every step judged on what was opened; a folder swapped for a link during a run gains nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/files/path_resolver.h"
#include "platform/files/run_folder.h"
#include "platform/files/way_walk.h"
#include "tests/platform/files/file_test_support.h"
#include "tests/player_account.h"

namespace plat {
namespace {

using player_account::kClassGid;
using player_account::kClassmateUid;
using player_account::kPlayerUid;
using testing::ScratchFolder;

constexpr std::string_view kSecret = "the player's own secret";

void put(const std::string& path, std::string_view text, uid_t owner, gid_t group, mode_t mode) {
  ASSERT_EQ(write_file_atomic(path, text), FileError::None);
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void folder(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void link_of(uid_t owner, const std::string& target, const std::string& at) {
  ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
  ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
}

bool set_acl(const std::string& entry, const std::string& path) {
  return std::system(("setfacl -m '" + entry + "' '" + path + "'").c_str()) == 0;
}

// The shared class folder and the two accounts' homes.
struct Computer {
  ScratchFolder top;
  std::string players = top / "player";
  std::string classmates = top / "classmate";
  std::string shared = top / "class";
  Computer() {
    ::chmod(top.path().c_str(), 0755);
    folder(players, kPlayerUid, kPlayerUid, 0755);
    folder(players + "/private", kPlayerUid, kPlayerUid, 0700);
    folder(classmates, kClassmateUid, kClassmateUid, 0750);
    folder(shared, 0, kClassGid, 02775);
  }
};

void as_player(const std::function<void()>& body) {
  player_account::AsAccount(kPlayerUid, {kClassGid}, body, 120);
}

TEST(SharedWay, AClassmatesLinkLeadsOnlyToWhatItOwnsOrEveryAccountMayRead) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  Computer computer;
  const std::string& home = computer.players;
  put(home + "/private/list.txt", kSecret, kPlayerUid, kPlayerUid, 0644);
  put(home + "/denied.txt", kSecret, kPlayerUid, kPlayerUid, 0644);
  put(home + "/denied-group.txt", kSecret, kPlayerUid, kClassGid, 0644);
  put(home + "/granted.txt", "open to the classmate", kPlayerUid, kPlayerUid, 0644);
  put(home + "/open.txt", "open to all", kPlayerUid, kPlayerUid, 0644);
  put(computer.classmates + "/list.txt", "the classmate's list", kClassmateUid, kClassmateUid, 0644);
  if (!set_acl("u:" + std::to_string(kClassmateUid) + ":---", home + "/denied.txt") ||
      !set_acl("g:" + std::to_string(kClassGid) + ":---", home + "/denied-group.txt") ||
      !set_acl("u:" + std::to_string(kClassmateUid) + ":r--", home + "/granted.txt"))
    GTEST_SKIP() << "needs setfacl and a file system with access lists";
  ASSERT_EQ(::symlink("LOOP-B", (computer.shared + "/LOOP-A").c_str()), 0);
  ASSERT_EQ(::symlink("LOOP-A", (computer.shared + "/LOOP-B").c_str()), 0);

  const struct {
    const char* label;
    const char* name;  // in the shared folder, the classmate's link
    std::string target;
    const char* read;         // what is read through it; nullptr when nothing is
    std::string told;         // what the refusal names: its host path
    const char* told_reason;  // and why
  } cases[] = {
      {"a file whose access list denies the classmate", "DENIED.TXT", home + "/denied.txt", nullptr,
       computer.shared + "/DENIED.TXT", "a link another account made is not followed"},
      {"a file whose access list denies the class's group", "GROUP.TXT", home + "/denied-group.txt", nullptr,
       computer.shared + "/GROUP.TXT", "a link another account made is not followed"},
      {"a file in the player's private folder, its mode open", "LIST.TXT", home + "/private/list.txt",
       nullptr, computer.shared + "/LIST.TXT", "a link another account made is not followed"},
      {"a file whose access list names the classmate to read it", "GRANTED.TXT", home + "/granted.txt",
       "open to the classmate", "", ""},
      {"a file every account may read", "OPEN.TXT", home + "/open.txt", "open to all", "", ""},
      {"the classmate's own list in a home this account cannot enter", "TEACHER.TXT",
       computer.classmates + "/list.txt", nullptr, computer.classmates, "a folder this account cannot enter"},
  };
  for (const auto& c : cases) link_of(kClassmateUid, c.target, computer.shared + "/" + c.name);

  as_player([&] {
    const PathResolver shared(computer.shared);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const std::string at = computer.shared + "/" + c.name;
      const auto bytes = read_file(at);
      const Resolved found = shared.resolve(c.name);
      if (c.read != nullptr) {
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.read);
        EXPECT_TRUE(found.ok()) << found.message;
        // Read past the classmate's link, which a change would refuse by its name.
        const WayEnd way = open_way(at, O_RDONLY);
        EXPECT_TRUE(way.ok());
        EXPECT_EQ(way.foreign_link, at);
        if (way.fd >= 0) ::close(way.fd);
        continue;
      }
      EXPECT_FALSE(bytes.has_value()) << "read through the link";
      EXPECT_FALSE(is_regular_file(at));
      EXPECT_FALSE(found.ok());
      EXPECT_NE(found.message.find("\"" + c.told + "\": " + c.told_reason), std::string::npos)
          << found.message;
    }
    // Nothing of the private folder is listed through a link into it either.
    link_of(kPlayerUid, home + "/private", home + "/mine");  // the player's own link is followed
    EXPECT_TRUE(list_directory(home + "/mine").has_value());
    const Resolved loop = shared.resolve("LOOP-A\\X.DAT");
    EXPECT_FALSE(loop.ok());
    EXPECT_NE(loop.message.find("LOOP-A\": a loop of links"), std::string::npos) << loop.message;
  });
  std::FILE* denied = std::fopen((home + "/denied.txt").c_str(), "r");
  ASSERT_NE(denied, nullptr);
  std::fclose(denied);
}

// The classmate swaps its folder Data back and forth with a link to the player's private folder
// (renameat2 with RENAME_EXCHANGE) while the player's run reads the class list in it many times: not once is
// the private list read or a name of the private folder listed.
TEST(SharedWay, AFolderSwappedForALinkDuringARunGainsNothing) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  Computer computer;
  put(computer.players + "/private/ROSTER.TXT", kSecret, kPlayerUid, kPlayerUid, 0644);
  put(computer.players + "/private/PRIVATE.TXT", kSecret, kPlayerUid, kPlayerUid, 0644);
  const std::string data = computer.shared + "/Data";
  folder(data, kClassmateUid, kClassGid, 02775);
  put(data + "/ROSTER.TXT", "the class list", kClassmateUid, kClassGid, 0664);
  const std::string swap = computer.shared + "/swap";
  link_of(kClassmateUid, computer.players + "/private", swap);

  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    for (;;) (void)::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  }
  as_player([&] {
    int read_list = 0;
    const PathResolver shared(computer.shared);
    for (int i = 0; i < 3000; ++i) {
      if (const auto bytes = read_file(data + "/ROSTER.TXT")) {
        ASSERT_EQ(std::string(bytes->begin(), bytes->end()), "the class list") << "at read " << i;
        ++read_list;
      }
      if (const auto listed = list_directory(data))
        for (const DirectoryEntry& entry : *listed) ASSERT_NE(entry.name, "PRIVATE.TXT") << "at read " << i;
      const Resolved found = shared.resolve("DATA\\ROSTER.TXT");
      if (found.ok())
        if (const auto bytes = read_file(found.path))
          ASSERT_EQ(std::string(bytes->begin(), bytes->end()), "the class list") << "at read " << i;
    }
    // Whenever Data stood as the folder it is, its list was read.
    EXPECT_GT(read_list, 0);
  });
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
}

// The classmate swaps the class folder back and forth with a link to the player's private folder while the
// player's runs make their own folders in the class folder: not one is made in the private folder, neither
// while the run lives nor after its end.
TEST(SharedWay, ARunsFolderIsNeverMadeWhereASwappedInLinkLeads) {
  if (!player_account::CanPlay()) GTEST_SKIP() << "needs root to act as two accounts";
  Computer computer;
  const std::string data = computer.shared + "/Data";
  folder(data, kClassmateUid, kClassGid, 02775);
  const std::string swap = computer.shared + "/swap";
  link_of(kClassmateUid, computer.players + "/private", swap);

  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const gid_t groups[] = {kClassGid};
    if (::setgroups(1, groups) != 0 || ::setresgid(kClassmateUid, kClassmateUid, kClassmateUid) != 0 ||
        ::setresuid(kClassmateUid, kClassmateUid, kClassmateUid) != 0)
      ::_exit(3);
    for (;;) (void)::renameat2(AT_FDCWD, data.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
  }
  as_player([&] {
    int made = 0;
    for (int run = 0; run < 300; ++run) {
      RunFolder own;
      const std::string name = "RUN-" + std::to_string(run);
      const FileError error = own.make(data, name);
      if (error == FileError::None) {
        ++made;
        ASSERT_FALSE(std::filesystem::exists(computer.players + "/private/" + name))
            << "made in the private folder at run " << run;
        ASSERT_EQ(own.remove_when_empty(), FileError::None) << "at run " << run;
      } else {
        EXPECT_EQ(error, FileError::ForeignLink) << "at run " << run << ": " << describe(error);
      }
      const auto private_names = list_directory(computer.players + "/private");
      ASSERT_TRUE(private_names.has_value());
      ASSERT_TRUE(private_names->empty())
          << "made in the private folder at run " << run << ": " << private_names->front().name;
    }
    // Whenever the class folder stood as the folder it is, the run's folder was made there.
    EXPECT_GT(made, 0);
  });
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::is_symlink(data) ? swap : data));
}

}  // namespace
}  // namespace plat
