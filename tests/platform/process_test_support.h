// Helpers for tests that need other processes: one of another account that holds something while the test
// runs, and one of this account that is killed while it holds something.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace plat::testing {

// Runs `body` in a child process and keeps the child until the object is destroyed (or killed), so that what
// the body set up (a name it holds, an open socket) lasts as long. The body runs as the account `nobody` when
// `as_nobody` is set, which needs this process to be root; its answer is `ready()`.
class HoldingProcess {
 public:
  // Whether a child can take on another account here.
  static bool can_be_nobody() { return ::getuid() == 0 && ::getpwnam("nobody") != nullptr; }

  HoldingProcess(bool as_nobody, const std::function<bool()>& body) {
    int ready[2];
    int hold[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(hold) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    const passwd* nobody = as_nobody ? ::getpwnam("nobody") : nullptr;
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 0;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 0;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      const bool dropped = !as_nobody || (nobody != nullptr && become(uid, gid));
      const char answer = dropped && body() ? '1' : '0';
      (void)!::write(ready[1], &answer, 1);
      char ignored;
      (void)!::read(hold[0], &ignored, 1);  // returns when the parent lets go (or the child is killed first)
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char answer = '0';
    ready_ = child_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
  }

  ~HoldingProcess() {
    if (hold_ >= 0) ::close(hold_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }

  HoldingProcess(const HoldingProcess&) = delete;
  HoldingProcess& operator=(const HoldingProcess&) = delete;

  bool ready() const { return ready_; }

  // Ends the child as SIGKILL would end any program: nothing of its own runs on the way out.
  bool kill() {
    if (child_ <= 0 || ::kill(child_, SIGKILL) != 0) return false;
    int status = 0;
    const bool killed = ::waitpid(child_, &status, 0) == child_ && WIFSIGNALED(status);
    child_ = -1;
    return killed;
  }

 private:
  static bool become(uid_t uid, gid_t gid) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::getuid() == uid;
  }

  pid_t child_ = -1;
  int hold_ = -1;
  bool ready_ = false;
};

}  // namespace plat::testing
