/*
 * Checks that lock_file shuts out other processes, so the tests fork real children and judge them
 * by exit status, or by a byte sent through a pipe. A child does its own locking and boils its
 * findings down to one yes or no, which the parent waits for before going on. Each test has its
 * own scratch folder, so no lock file is shared between tests.
 */
#include "platform/files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;
using namespace std::chrono_literals;

// Reads the number in `path` (0 when missing), adds one and writes it whole, under the lock.
bool add_one_under_lock(const std::string& lock_path, const std::string& path) {
  // The lock has to span both the read and the write: if two processes both read 7, both write 8
  // and one change is lost.
  const FileLockAttempt attempt = lock_file(lock_path, 20s);
  if (!attempt.held()) return false;
  const auto bytes = read_file(path);
  const int count = bytes ? std::stoi(std::string(bytes->begin(), bytes->end())) : 0;
  // Reading the file through another descriptor must not drop the lock.
  return write_file_atomic(path, std::to_string(count + 1)) == FileError::None;
}

// Runs `body` in a child process; its result is the child's exit status.
template <typename Body>
pid_t run_child(Body body) {
  const pid_t child = ::fork();
  // _exit skips destructors, so the child does not delete the scratch folder it inherited from the
  // parent's stack.
  if (child == 0) ::_exit(body() ? 0 : 1);
  return child;
}

// Reaps the child as well. A failed fork (-1) or a child ended by a signal counts as failure.
bool child_succeeded(pid_t child) {
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileLock, TwoProcessesChangingOneFileAtOnceBothKeepEveryChange) {
  ScratchFolder folder;
  const std::string lock_path = folder / "count.lock";
  const std::string path = folder / "count.txt";
  constexpr int kEach = 150;
  auto updater = [&] {
    for (int i = 0; i < kEach; ++i)
      if (!add_one_under_lock(lock_path, path)) return false;
    return true;
  };
  const pid_t first = run_child(updater);
  const pid_t second = run_child(updater);
  ASSERT_TRUE(child_succeeded(first));
  ASSERT_TRUE(child_succeeded(second));
  // Two children adding 150 each must reach 300; a lost update would leave less.
  EXPECT_EQ(testing::contents(path), std::to_string(2 * kEach));
}

TEST(FileLock, AnotherProcessWaitsThenIsToldTheFileIsBusy) {
  ScratchFolder folder;
  const std::string lock_path = folder / "folder.lock";
  FileLockAttempt held = lock_file(lock_path, 0ms);
  ASSERT_TRUE(held.held());
  // Opening and closing the locked file elsewhere in this process keeps the lock.
  ASSERT_TRUE(read_file(lock_path).has_value());
  const pid_t waiter = run_child([&] {
    const auto start = std::chrono::steady_clock::now();
    const FileLockAttempt attempt = lock_file(lock_path, 300ms);
    // The time is checked too, so that a Busy given at once does not pass for waiting.
    return !attempt.held() && attempt.error == FileError::Busy &&
           std::chrono::steady_clock::now() - start >= 300ms;
  });
  EXPECT_TRUE(child_succeeded(waiter));
  held.lock.release();
  const pid_t taker = run_child([&] { return lock_file(lock_path, 0ms).held(); });
  EXPECT_TRUE(child_succeeded(taker));
}

TEST(FileLock, AHolderThatDiesLeavesNothingInTheWay) {
  ScratchFolder folder;
  const std::string lock_path = folder / "folder.lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileLockAttempt attempt = lock_file(lock_path, 0ms);
    const char byte = attempt.held() ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has tried the lock, so the attempt below cannot come before it.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  EXPECT_FALSE(lock_file(lock_path, 50ms).held());
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // SIGKILL runs no destructors, so only the end of the process can have freed the lock.
  EXPECT_TRUE(lock_file(lock_path, 1s).held());
}

TEST(FileLock, AFolderThatIsGoneIsToldAsSuch) {
  ScratchFolder folder;
  const FileLockAttempt attempt = lock_file(folder / "gone/folder.lock", 0ms);
  EXPECT_FALSE(attempt.held());
  EXPECT_EQ(attempt.error, FileError::NotFound);
}

}  // namespace
}  // namespace plat
