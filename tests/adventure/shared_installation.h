// An installation folder two ordinary accounts of one group share (2775, the group's, as the README says):
// the player, and a classmate or parent who puts things in it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "tests/player_account.h"
#include "title_run.h"

namespace vorrit_test {

inline constexpr std::string_view kProfile = "# the player's own start-up file\n";

// The run's folders handed to the player, the way open to every account's look, the installation folder the
// group's (2775), and a home of the player's with a start-up file only she may write; answers that file.
inline std::filesystem::path SharedInstallation(TitleRun& run) {
  namespace fs = std::filesystem;
  const fs::path install = run.paths.install;
  const fs::path top = install.parent_path().parent_path();
  player_account::GiveToPlayer(top);
  for (fs::path folder = install; folder != top.parent_path(); folder = folder.parent_path())
    ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(::chown(install.c_str(), 0, player_account::kClassGid), 0);
  EXPECT_EQ(::chmod(install.c_str(), 02775), 0);
  const fs::path home = top / "home";
  fs::create_directory(home);
  const fs::path profile = home / ".profile";
  EXPECT_EQ(plat::write_file_atomic(profile.string(), kProfile), plat::FileError::None);
  for (const fs::path& path : {home, profile})
    EXPECT_EQ(::chown(path.c_str(), player_account::kPlayerUid, player_account::kPlayerUid), 0);
  ::chmod(home.c_str(), 0755);
  ::chmod(profile.c_str(), 0644);
  return profile;
}

// Another computer's run on the shared installation of `first`: its own settings and disc, the player's.
inline void JoinSharedInstallation(TitleRun& run, const TitleRun& first) {
  const std::filesystem::path own = run.paths.install.parent_path().parent_path();
  player_account::GiveToPlayer(own);
  ::chmod(own.c_str(), 0755);
  run.NameInstallation(first.paths.install);
}

// As the classmate: runs `body`, whose failures fail the test.
inline void AsClassmate(const std::function<void()>& body) {
  player_account::AsAccount(player_account::kClassmateUid, {player_account::kClassGid}, body);
}

// As the player, in the group: runs `body`, whose failures fail the test.
inline void AsGroupPlayer(const std::function<void()>& body, unsigned seconds = 300) {
  player_account::AsAccount(player_account::kPlayerUid, {player_account::kClassGid}, body, seconds);
}

// What stands at a name, not followed: its kind, owner and, for a link, where it leads.
struct Standing {
  mode_t kind = 0;
  uid_t owner = 0;
  std::string leads_to;
  friend bool operator==(const Standing&, const Standing&) = default;
};

inline Standing StandingAt(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path << " is gone";
  Standing standing{status.st_mode & S_IFMT, status.st_uid, {}};
  if (S_ISLNK(status.st_mode)) standing.leads_to = std::filesystem::read_symlink(path).string();
  return standing;
}

}  // namespace vorrit_test
