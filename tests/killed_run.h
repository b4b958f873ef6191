// A run that dies: a child process does what a run does at its start, then is killed with SIGKILL, so that
// what it made is left as a run that died leaves it (its locks let go by the system, its files still there).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_titles {

// Runs `start` in a child process, which is killed where `start` calls the function it is given (with whether
// it made what it was to make), so that what `start` holds then is still held. Answers that whether.
inline bool RunKilledAfter(const std::function<void(const std::function<void(bool)>& killed_here)>& start) {
  int made[2];
  if (::pipe(made) != 0) return false;
  const pid_t run = ::fork();
  if (run == 0) {
    start([&](bool ok) {
      const char byte = ok ? 1 : 0;
      if (::write(made[1], &byte, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    });
    ::_exit(1);  // `start` never told
  }
  char byte = 0;
  const bool ok = run > 0 && ::read(made[0], &byte, 1) == 1 && byte == 1;
  if (run > 0) {
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
  }
  ::close(made[0]);
  ::close(made[1]);
  return ok;
}

}  // namespace testing_titles
