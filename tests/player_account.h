// A title run by an ordinary account of a computer that other accounts share: the test (root) runs the
// player's part in a child process as the account kPlayerUid, where file modes hold as they do for a person,
// and that part starts what another account (nobody) does meanwhile.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "tests/platform/process_test_support.h"

namespace player_account {

inline constexpr uid_t kPlayerUid = 4242;
inline constexpr uid_t kNobodyUid = 65534;

// Whether this process can act as the player and as another account.
inline bool CanPlay() {
  return plat::testing::HoldingProcess::can_be_nobody();
}

// Gives `path` and everything below it to the player.
inline void GiveToPlayer(const std::filesystem::path& path) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       it != std::filesystem::recursive_directory_iterator(); ++it)
    ::lchown(it->path().c_str(), kPlayerUid, kPlayerUid);
  ::lchown(path.c_str(), kPlayerUid, kPlayerUid);
}

// Runs `body` as the player in a child process, whose failures (gtest's, printed as they come) fail the test;
// a body still running after `seconds` is ended and fails it too. The child keeps root as its saved user id
// only, so that it can start another account's process (AsAnotherAccount); what it does itself it does as
// the player.
// A second ordinary account, and the group a class folder is shared with, of which both are members.
inline constexpr uid_t kClassmateUid = 4243;
inline constexpr gid_t kClassGid = 4300;

// As AsPlayer, as the account `uid` (of its own group) in the groups `groups` too.
inline void AsAccount(uid_t uid, const std::vector<gid_t>& groups, const std::function<void()>& body,
                      unsigned seconds = 300) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(seconds);
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(uid, uid, 0) != 0 ||
        ::setresuid(uid, uid, 0) != 0)
      ::_exit(3);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the player's run did not end within " << seconds << " s (signal " << WTERMSIG(status)
                  << ")";
    return;
  }
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 3) << "cannot become the player";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the player's part failed (see above)";
}

inline void AsPlayer(const std::function<void()>& body, unsigned seconds = 300) {
  AsAccount(kPlayerUid, {}, body, seconds);
}

// From the player's part: a process of the account nobody that runs `body` and is kept until the object
// goes, so that what it opened and holds stays held.
inline std::unique_ptr<plat::testing::HoldingProcess> AsAnotherAccount(const std::function<bool()>& body) {
  // Root again for the moment of the start: the process then gives it up for nobody's account.
  if (::seteuid(0) != 0) return nullptr;
  auto process = std::make_unique<plat::testing::HoldingProcess>(true, body);
  if (::seteuid(kPlayerUid) != 0) ::_exit(3);
  return process;
}

}  // namespace player_account
