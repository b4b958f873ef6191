// A wait for another holder's lock gives way to a request to end the program (SIGTERM): the program ends
// within moments, told that the lock was kept from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/files/file_lock.h"
#include "platform/process/termination.h"
#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

TEST(LockWaitEnd, ARequestToEndCutsALockWaitShort) {
  testing::ScratchFolder folder;
  const std::string path = folder / "class.lck";
  FileLockAttempt held = lock_file(path, 0ms);
  ASSERT_TRUE(held.held());
  // In a process of its own: the request stays with the process that got it.
  const pid_t waiter = ::fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    catch_termination_signals();
    std::thread ender([] {
      std::this_thread::sleep_for(300ms);
      ::kill(::getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    const FileLockAttempt attempt = lock_file(path, 10s);
    const auto waited = std::chrono::steady_clock::now() - start;
    ender.join();
    ::_exit(!attempt.held() && attempt.error == FileError::Busy && waited >= 300ms && waited < 1s ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the wait did not give way to the request";
}

}  // namespace
}  // namespace plat
