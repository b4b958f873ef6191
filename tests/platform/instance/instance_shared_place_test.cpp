// The one-copy marker on a machine where another account got to the shared temporary folder first: it made
// the folder name this user's copies would once have used, or held a name in the abstract socket namespace.
// Neither may decide whether this user's copy runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/process/instance.h"
#include "tests/platform/instance/instance_test_support.h"
#include "tests/platform/process_test_support.h"

namespace plat {
namespace {

using testing::HoldingProcess;
using testing::UniqueScope;

// How a body run in a machine of its own ended.
enum class Outcome { Passed, Failed, CannotIsolate };

// Runs `body` in a child process that sees a fresh /tmp of its own, in which the account `nobody` owns the
// folder "children-titles-UID" of this user, and that has no session runtime folder. The body's answer is
// empty when all went as expected, else what did not; it is printed.
Outcome run_where_another_account_took_the_shared_folder(const std::function<std::string()>& body) {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return Outcome::CannotIsolate;
  const uid_t nobody_uid = nobody->pw_uid;
  const pid_t child = ::fork();
  if (child < 0) return Outcome::Failed;
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0)
      ::_exit(3);
    const std::string taken = "/tmp/children-titles-" + std::to_string(::getuid());
    if (::mkdir(taken.c_str(), 0700) != 0 || ::chown(taken.c_str(), nobody_uid, static_cast<gid_t>(-1)) != 0)
      ::_exit(3);
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string failure = body();
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
    ::_exit(failure.empty() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Outcome::Failed;
  if (WEXITSTATUS(status) == 3) return Outcome::CannotIsolate;
  return WEXITSTATUS(status) == 0 ? Outcome::Passed : Outcome::Failed;
}

// The state a claim of `name` in `scope` made by a process of its own finds.
InstanceState claim_in_another_process(const std::string& name, const std::string& scope) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(static_cast<int>(SingleInstance::claim(name, {false, scope})->state()));
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return InstanceState::Failed;
  return static_cast<InstanceState>(WEXITSTATUS(status));
}

// An abstract socket name, as any account can take it.
bool listen_on_abstract(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
         ::listen(fd, 4) == 0;
}

class SharedPlaceTakenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HoldingProcess::can_be_nobody())
      GTEST_SKIP() << "a folder or name of another account (nobody) can only be made by root";
  }
  void expect_passes(const std::function<std::string()>& body) {
    const Outcome outcome = run_where_another_account_took_the_shared_folder(body);
    if (outcome == Outcome::CannotIsolate) GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_EQ(outcome, Outcome::Passed) << "see the line the run printed above";
  }
  UniqueScope scope_;
};

TEST_F(SharedPlaceTakenTest, EveryLaterStartWhileTheFirstRunsFindsItRunning) {
  // The preschool title never asks its running copy to come to the front, so nothing ever reads what the
  // later starts leave behind them.
  expect_passes([&]() -> std::string {
    const auto first = SingleInstance::claim("QZB_MUTEX", {false, scope_.name()});
    if (first->state() != InstanceState::Holder) return "the first start does not run: " + first->message();
    for (int start = 1; start <= 20; ++start) {
      if (claim_in_another_process("QZB_MUTEX", scope_.name()) != InstanceState::Elsewhere)
        return "start " + std::to_string(start + 1) + " runs beside the first";
    }
    return {};
  });
}

TEST_F(SharedPlaceTakenTest, AnAbstractNameAnotherAccountHeldForAMomentLetsNoSecondCopyIn) {
  expect_passes([&]() -> std::string {
    // The names the titles once used in this case: the first, then the ones after it.
    const std::string base = "children-titles/" + std::to_string(::getuid()) + "/" +
                             std::string(testing::file_stem_of(scope_.name())) + "/TSLTGD";
    auto squatter = std::make_unique<HoldingProcess>(true, [&] { return listen_on_abstract(base); });
    if (!squatter->ready()) return "nobody could not take the first name";
    const auto first = SingleInstance::claim("TSLTGD", {false, scope_.name()});
    if (first->state() != InstanceState::Holder) return "the first start does not run: " + first->message();
    squatter.reset();  // nobody lets go
    if (claim_in_another_process("TSLTGD", scope_.name()) != InstanceState::Elsewhere)
      return "a later start runs beside the first";
    if (!listen_on_abstract(base + "#2")) return "a shared name is still held";
    return {};
  });
}

}  // namespace
}  // namespace plat
