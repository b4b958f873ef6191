// What another account of the computer can put in a folder it shares with a title, and what the files
// service then does: a link of its making is followed only to what it may read itself, a pipe or a socket
// never opened to wait on, and a lock is open to it only where the folder is.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/plain_file_open.h"
#include "tests/platform/files/file_test_support.h"
#include "tests/platform/process_test_support.h"

namespace plat {
namespace {

using testing::contents;
using testing::HoldingProcess;
using testing::ScratchFolder;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;
// The player: an ordinary account, since root opens whatever the modes say.
constexpr uid_t kPlayer = 4242;
constexpr std::string_view kSecret = "only the player may read this";

// Runs `body` in a child process as `uid` (root stays root), ended after 20 s so that an open that waits for
// ever fails the test instead of holding it up; true when the body answered true.
bool in_child_as(uid_t uid, const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  if (WIFSIGNALED(status)) ADD_FAILURE() << "the child was ended by signal " << WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file of the player's that no other account may read.
std::string player_secret(const ScratchFolder& folder) {
  const std::string path = folder / "diary.txt";
  EXPECT_EQ(write_file_atomic(path, kSecret), FileError::None);
  EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
  return path;
}

// A link at `path` to `target`, made by `owner`.
void link_by(uid_t owner, const std::string& target, const std::string& path) {
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
  ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
}

void make_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// What stands at a name in a folder every account may write, and what opening it for each use gives.
TEST(OtherAccountsFiles, OnlyPlainFilesAndLinksThatMayBeFollowedAreOpened) {
  ScratchFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  const std::string secret = player_secret(folder);
  const std::string page = folder / "page.txt";
  ASSERT_EQ(write_file_atomic(page, std::string_view("a page")), FileError::None);
  ASSERT_EQ(::chmod(page.c_str(), 0644), 0);
  // A file of the other account's own, that only it may read.
  const std::string its_own = folder / "its-own.txt";
  ASSERT_EQ(write_file_atomic(its_own, std::string_view("its own")), FileError::None);
  ASSERT_EQ(::chmod(its_own.c_str(), 0600), 0);
  ASSERT_EQ(::chown(its_own.c_str(), kNobody, kNobody), 0);
  // A file every account may read, in a folder closed to the other account.
  ASSERT_EQ(make_directory(folder / "closed"), FileError::None);
  ASSERT_EQ(::chmod((folder / "closed").c_str(), 0700), 0);
  const std::string closed_page = folder / "closed/page.txt";
  ASSERT_EQ(write_file_atomic(closed_page, std::string_view("a page")), FileError::None);
  ASSERT_EQ(::chmod(closed_page.c_str(), 0644), 0);

  struct Case {
    const char* label;
    std::function<void(const std::string&)> make;
    FileError expected;  // for reading
    // For writing: another account's link is never written through, wherever it leads.
    FileError written = expected;
  };
  const Case cases[] = {
      {"another account's link to the player's file",
       [&](const std::string& at) { link_by(kNobody, secret, at); }, FileError::ForeignLink,
       FileError::LinkInWay},
      {"another account's link to nothing yet",
       [&](const std::string& at) { link_by(kNobody, folder / "new.txt", at); }, FileError::NotFound,
       FileError::LinkInWay},
      {"the player's link to another account's link to the player's file",
       [&](const std::string& at) {
         link_by(kNobody, secret, at + ".hop");
         link_by(0, at + ".hop", at);
       },
       FileError::ForeignLink, FileError::LinkInWay},
      {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
       FileError::NotPlainFile},
      {"a socket", [](const std::string& at) { make_socket(at); }, FileError::NotPlainFile},
      {"the player's link to a device", [](const std::string& at) { link_by(0, "/dev/zero", at); },
       FileError::NotPlainFile},
      {"another account's link to a page in a folder closed to it",
       [&](const std::string& at) { link_by(kNobody, closed_page, at); }, FileError::ForeignLink,
       FileError::LinkInWay},
      {"another account's link to its own file",
       [&](const std::string& at) { link_by(kNobody, its_own, at); }, FileError::None, FileError::LinkInWay},
      {"another account's link to a page every account may read",
       [&](const std::string& at) { link_by(kNobody, page, at); }, FileError::None, FileError::LinkInWay},
      {"the player's own link to a page", [&](const std::string& at) { link_by(0, page, at); },
       FileError::None},
      {"the player's own link to a page in a folder closed to other accounts",
       [&](const std::string& at) { link_by(0, closed_page, at); }, FileError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string at = folder / "SCRATCH5.TMP";
    c.make(at);
    const bool as_expected = in_child_as(0, [&] {
      bool all = true;
      for (const OpenMode mode : {OpenMode::Read, OpenMode::OpenAlways, OpenMode::CreateAlways}) {
        File file;
        const FileError opened = file.open(at, mode);
        if (opened != (mode == OpenMode::Read ? c.expected : c.written)) {
          std::fprintf(stderr, "open mode %d: %s\n", static_cast<int>(mode),
                       std::string(describe(opened)).c_str());
          all = false;
        }
      }
      return all && read_file(at).has_value() == (c.expected == FileError::None) &&
             is_regular_file(at) == (c.expected == FileError::None) &&
             file_size(at).has_value() == (c.expected == FileError::None);
    });
    EXPECT_TRUE(as_expected);
    EXPECT_EQ(contents(secret), kSecret) << "the player's file is untouched";
    EXPECT_FALSE(exists(folder / "new.txt")) << "nothing was made through the link";
    ::unlink(at.c_str());
    ::unlink((at + ".hop").c_str());
  }
}

// Takes a lock on `path` as another account would: a write lock where it can open the file for writing, else
// a read lock (which keeps a write lock out as well); true when it holds one.
bool hold_any_lock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  short type = F_WRLCK;
  if (fd < 0) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    type = F_RDLCK;
  }
  if (fd < 0) return false;
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &region) == 0;  // the descriptor stays open while the process holds
}

mode_t mode_of(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// A lock file made now is open to other accounts as far as its folder is.
TEST(OtherAccountsFiles, ALockFileIsOpenToOthersOnlyAsFarAsItsFolder) {
  const struct {
    mode_t folder;
    mode_t lock;
  } cases[] = {{0700, 0600}, {0755, 0600}, {0775, 0660}, {0777, 0666}, {01777, 0666}};
  for (const auto& c : cases) {
    SCOPED_TRACE("folder mode " + std::to_string(c.folder));
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folder), 0);
    const std::string path = folder / "class.lck";
    ASSERT_TRUE(lock_file(path, 0ms).held());
    EXPECT_EQ(mode_of(path) & 07777, c.lock);
  }
}

// In a folder that only the player writes (0755, the player's), whatever another account left at a lock's
// name, and holds if it can, gives way: the player takes the lock at once, on a file of the player's alone,
// which the other account can then not even open.
TEST(OtherAccountsFiles, InAFolderOnlyThePlayerWritesNoOtherAccountHoldsItsLocks) {
  if (!HoldingProcess::can_be_nobody()) GTEST_SKIP() << "needs root to act as other accounts";
  ScratchFolder top;
  ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
  const std::string folder = top / "saves";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), kPlayer, kPlayer), 0);
  const std::string secret = top / "diary.txt";
  ASSERT_EQ(write_file_atomic(secret, kSecret), FileError::None);
  ASSERT_EQ(::chown(secret.c_str(), kPlayer, kPlayer), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::string path = folder + "/class.lck";

  const auto plain_file = [&](uid_t owner) {
    return [&path, owner] {
      ASSERT_EQ(write_file_atomic(path, std::string_view("")), FileError::None);
      ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    };
  };
  const struct {
    const char* label;
    std::function<void()> make;
  } cases[] = {
      {"another account's lock file, open to all", plain_file(kNobody)},
      {"the player's lock file left open to all", plain_file(kPlayer)},
      {"another account's link to the player's file", [&] { link_by(kNobody, secret, path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.make();
    HoldingProcess stranger(true, [&] { return hold_any_lock(path); });
    EXPECT_TRUE(in_child_as(kPlayer, [&] {
      const FileLockAttempt attempt = lock_file(path, 0ms);
      if (!attempt.held())
        std::fprintf(stderr, "not held: %s\n", std::string(describe(attempt.error)).c_str());
      return attempt.held();
    }));
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_uid, kPlayer);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(contents(secret), kSecret);
    EXPECT_TRUE(in_child_as(kNobody, [&] {
      return ::open(path.c_str(), O_RDONLY | O_NONBLOCK) < 0 && ::open(path.c_str(), O_RDWR | O_NONBLOCK) < 0;
    })) << "another account can open the player's lock file";
    ::unlink(path.c_str());
  }
  EXPECT_EQ(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator())
      << "no fresh lock file was left beside the name";
}

// In a folder shared with other accounts on purpose (every account writes it), another account's lock file
// is the lock of all of them: while it holds it, the player waits, and the file stays.
TEST(OtherAccountsFiles, InASharedFolderAnotherAccountsLockFileIsHonoured) {
  if (!HoldingProcess::can_be_nobody()) GTEST_SKIP() << "needs root to act as other accounts";
  ScratchFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  const std::string path = folder / "saves.lock";
  HoldingProcess stranger(true, [&] {
    FileLockAttempt attempt = lock_file(path, 0ms);
    const bool held = attempt.held();
    new FileLock(std::move(attempt.lock));  // kept for as long as the process holds
    return held;
  });
  ASSERT_TRUE(stranger.ready());
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_EQ(before.st_uid, kNobody);
  EXPECT_TRUE(in_child_as(kPlayer, [&] { return lock_file(path, 100ms).error == FileError::Busy; }));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

}  // namespace
}  // namespace plat
