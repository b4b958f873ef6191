// However a person's title is started, from the desktop or from a terminal reached through `su -`, ssh or a
// timed job, with or without a runtime folder of the session, with another account's or with none, with HOME
// set elsewhere or unset: every start of one account on one computer finds the copy that runs.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/process/instance.h"
#include "tests/platform/instance/instance_test_support.h"
#include "tests/platform/instance/second_account_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;
using testing::SecondAccountOutcome;

// What a start's environment holds.
struct StartEnvironment {
  const char* name;
  const char* runtime_folder;  // XDG_RUNTIME_DIR, a folder in the scratch folder; null when unset
  const char* home;            // HOME, likewise
};

// "home" is the account's home folder, "session" the private runtime folder its desktop gives it,
// "parents-session" the one of the account that ran `su`, "elsewhere" a folder that is not its home.
const StartEnvironment kStarts[] = {
    {"desktop", "session", "home"},
    {"login shell (su -, ssh, cron)", nullptr, "home"},
    {"su from another account's session", "parents-session", "elsewhere"},
    {"no HOME", nullptr, nullptr},
    {"HOME elsewhere", nullptr, "elsewhere"},
};

void set_or_unset(const char* variable, const ScratchFolder& scratch, const char* folder) {
  if (folder == nullptr) {
    ::unsetenv(variable);
  } else {
    ::setenv(variable, (scratch / folder).c_str(), 1);
  }
}

TEST(InstanceStartEnvironment, EveryStartOfOneAccountFindsTheRunningCopyWhateverItsEnvironment) {
  ScratchFolder scratch;
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((scratch / "elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((scratch / "parents-session").c_str(), 0700), 0);  // root's: the account that ran su
  // The desktop's runtime folder: the second account's own, closed to others.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_EQ(::mkdir((scratch / "session").c_str(), 0700), 0);
  if (nobody != nullptr) ASSERT_EQ(::chown((scratch / "session").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  const std::string home = scratch / "home";
  const testing::UniqueScope scope;

  const auto outcome = testing::run_as_second_account(scratch, home, [&]() -> std::string {
    std::string failures;
    for (const StartEnvironment& first : kStarts) {
      for (const StartEnvironment& later : kStarts) {
        if (&first == &later) continue;
        const std::string pair = std::string(first.name) + ", then " + later.name;
        set_or_unset("XDG_RUNTIME_DIR", scratch, first.runtime_folder);
        set_or_unset("HOME", scratch, first.home);
        const auto running = SingleInstance::claim("QZB_MUTEX", {false, scope.name()});
        set_or_unset("XDG_RUNTIME_DIR", scratch, later.runtime_folder);
        set_or_unset("HOME", scratch, later.home);
        const auto started = SingleInstance::claim("QZB_MUTEX", {false, scope.name()});
        if (running->state() != InstanceState::Holder) {
          failures += pair + ": the first start does not run (" + running->message() + ")\n";
        } else if (started->state() != InstanceState::Elsewhere) {
          failures +=
              pair + ": the later start does not find the running copy (" + started->message() + ")\n";
        } else if (!started->signal_holder() || !running->take_signal()) {
          failures += pair + ": the later start's call does not reach the running copy\n";
        }
      }
    }
    return failures;
  });
  if (outcome == SecondAccountOutcome::CannotMake)
    GTEST_SKIP() << "a second account with a home folder of its own needs root and a mount namespace";
  EXPECT_EQ(outcome, SecondAccountOutcome::Passed) << "see the lines the run printed above";
}

}  // namespace
}  // namespace plat
