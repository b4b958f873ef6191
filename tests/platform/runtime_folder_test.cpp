/*
 * Sets up a session folder and a home in various states on the real file system and checks which
 * folder private_runtime_folder picks. The session folder wins if it belongs to this user and is
 * closed to others; otherwise the one under the home is used, made or closed to 0700 as needed,
 * and if that cannot be had there is no folder. Each FolderCase prepares its state through the
 * helpers here, and the one parameterised test makes the call and compares.
 */
#include "platform/process/runtime_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;

// A home folder and a session folder of the test's own, both in a scratch folder.
struct Places {
  // Must stay first: the paths below are built from it in order. They are only names until a case
  // makes the folders.
  ScratchFolder scratch;
  std::string session = scratch / "session";
  std::string home = scratch / "home";
  std::string own = home + "/.local/state/children-titles";
};

// 0 is root's number, so it doubles as "no such account", and the test skips on it.
uid_t nobody_uid() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 0;
}

// Makes one level only, so parents come first. A failed ASSERT leaves just this function; the test
// body has to look for the failure itself.
void make_folder(const std::string& path, mode_t mode) {
  ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;  // whatever the umask
}

void give_to_nobody(const std::string& path) {
  ASSERT_EQ(::chown(path.c_str(), nobody_uid(), static_cast<gid_t>(-1)), 0) << path;
}

// lstat does not follow links, so a link, like a file or a missing name, gives 0 and never passes
// for a 0700 folder.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? status.st_mode & 07777 : 0;
}

enum class Chosen { Session, Own, None };

struct FolderCase {
  const char* name;
  bool needs_another_account;
  bool session_set;
  bool home_made;
  std::function<void(const Places&)> prepare;
  Chosen chosen;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

class PrivateRuntimeFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PrivateRuntimeFolderTest, OnlyAFolderOfThisUsersClosedToOthersIsUsed) {
  const FolderCase& c = GetParam();
  if (c.needs_another_account && (::getuid() != 0 || nobody_uid() == 0))
    GTEST_SKIP() << "giving a folder to another account (nobody) needs root";
  const Places places;
  if (c.home_made) {
    make_folder(places.home, 0755);
    make_folder(places.home + "/.local", 0755);
    make_folder(places.home + "/.local/state", 0755);
  }
  c.prepare(places);
  // A failure inside prepare does not end the test by itself; going on would judge a state that
  // was never set up.
  if (::testing::Test::HasFatalFailure()) return;

  const auto folder = private_runtime_folder({c.session_set ? places.session : "", places.home});
  switch (c.chosen) {
    case Chosen::Session:
      EXPECT_EQ(folder, places.session);
      break;
    case Chosen::Own:
      EXPECT_EQ(folder, places.own);
      EXPECT_EQ(mode_of(places.own), 0700u) << "a folder closed to others";
      break;
    case Chosen::None:
      EXPECT_EQ(folder, std::nullopt);
      break;
  }
}

const FolderCase kFolderCases[] = {
    {"SessionFolderOfOursClosedToOthers", false, true, true,
     [](const Places& p) { make_folder(p.session, 0700); }, Chosen::Session},
    {"NoSessionFolder", false, false, true, [](const Places&) {}, Chosen::Own},
    {"NoSessionFolderAndAFreshHome", false, false, false, [](const Places& p) { make_folder(p.home, 0755); },
     Chosen::Own},
    {"NoSessionFolderAndNoHome", false, false, false, [](const Places&) {}, Chosen::None},
    {"SessionFolderMissing", false, true, true, [](const Places&) {}, Chosen::Own},
    {"SessionFolderOpenToOthers", false, true, true, [](const Places& p) { make_folder(p.session, 0755); },
     Chosen::Own},
    {"SessionFolderOfAnotherAccount", true, true, true,
     [](const Places& p) {
       make_folder(p.session, 0700);
       give_to_nobody(p.session);
     },
     Chosen::Own},
    {"OwnFolderLeftOpenIsClosed", false, false, true, [](const Places& p) { make_folder(p.own, 0777); },
     Chosen::Own},
    {"OwnFolderNameTakenByAnotherAccount", true, false, true,
     [](const Places& p) {
       make_folder(p.own, 0700);
       give_to_nobody(p.own);
     },
     Chosen::None},
    {"OwnFolderNameIsALinkToAFolderOfOurs", false, false, true,
     [](const Places& p) {
       // The link's target would be acceptable by itself, so the refusal comes from the link
       // alone.
       make_folder(p.session, 0700);
       ASSERT_EQ(::symlink(p.session.c_str(), p.own.c_str()), 0);
     },
     Chosen::None},
    {"OwnFolderNameIsAFile", false, false, true, [](const Places& p) { std::ofstream(p.own) << "x"; },
     Chosen::None},
};

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PrivateRuntimeFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat
