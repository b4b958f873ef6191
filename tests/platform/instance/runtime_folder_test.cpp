/*
 * Runs private_runtime_folder() against real folders, links and owners built in a scratch folder.
 * A row of kFolderCases builds one tree, and the shared test body then checks either the path
 * chosen and its modes, or the problem reported and the folder it names. Rows that give something
 * to another account are skipped without root. Two plain tests at the end cover an account without
 * a home, and computers that share one.
 */
#include "platform/process/runtime_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/files/file_test_support.h"

namespace plat {
namespace {

using testing::ScratchFolder;

// Gives 0 when there is no such account. That is root's own number, so the caller reads it as
// having no other account to use.
uid_t nobody_uid() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 0;
}

// Folders and links in a scratch folder of the test's, named relative to it.
struct Scratch {
  ScratchFolder folder;

  std::string at(const std::string& name) const { return folder / name; }
  // Makes one level only, so parents must be made first. A failed ASSERT here leaves just this
  // helper; the test body looks for that after the preparation.
  void make(const std::string& name, mode_t mode) const {
    ASSERT_EQ(::mkdir(at(name).c_str(), mode), 0) << name;
    ASSERT_EQ(::chmod(at(name).c_str(), mode), 0) << name;  // whatever the umask
  }
  // The target is stored as given: a relative one is resolved from the folder the link lies in,
  // not from the scratch folder.
  void link(const std::string& name, const std::string& target) const {
    ASSERT_EQ(::symlink(target.c_str(), at(name).c_str()), 0) << name;
  }
  // lchown changes a link itself and not what it points to, which the case of another account's
  // link rests on. A group of -1 leaves the group as it was.
  void give_to_nobody(const std::string& name) const {
    ASSERT_EQ(::lchown(at(name).c_str(), nobody_uid(), static_cast<gid_t>(-1)), 0) << name;
  }
};

// The permission bits with setuid, setgid and sticky, or 0 when the path is not itself a folder.
// lstat does not follow links, so a link to a folder gives 0 as well.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? status.st_mode & 07777 : 0;
}

struct FolderCase {
  const char* name;
  bool needs_another_account;
  const char* home;  // relative to the scratch folder
  std::function<void(const Scratch&)> prepare;
  const char* chosen;  // the folder chosen, relative to the scratch folder; null when none is
  const char* found;   // otherwise the folder the problem names, relative to the scratch folder
  const char* why;     // and what it says of it
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

// A home folder as accounts usually have it, with .local/state made by other programs.
void usual_home(const Scratch& s) {
  s.make("home", 0755);
  s.make("home/.local", 0755);
  s.make("home/.local/state", 0755);
}

// The last step is the machine name that the test body passes in, so the two must stay the same.
constexpr const char* kOwn = "home/.local/state/children-titles/test-machine";

class PrivateRuntimeFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PrivateRuntimeFolderTest, OnlyAFolderReachedByAWayOfThisUsersOrRootsIsUsed) {
  const FolderCase& c = GetParam();
  if (c.needs_another_account && (::getuid() != 0 || nobody_uid() == 0))
    GTEST_SKIP() << "giving a folder to another account (nobody) needs root";
  const Scratch scratch;
  c.prepare(scratch);
  // A failed ASSERT inside the preparation does not end this function, so without this a
  // half-built tree would be judged.
  if (::testing::Test::HasFatalFailure()) return;

  const RuntimeFolder folder = private_runtime_folder({scratch.at(c.home), "test-machine"});
  if (c.chosen != nullptr) {
    EXPECT_EQ(folder.path, scratch.at(c.chosen)) << folder.problem;
    // The titles' two folders are closed to others, and nobody else can change the one they lie in.
    const auto own = std::filesystem::path(folder.path);
    EXPECT_EQ(mode_of(own), 0700u);
    EXPECT_EQ(mode_of(own.parent_path()), 0700u);
    // 022 are the write bits of group and others: 0755 passes, 0777 does not.
    EXPECT_EQ(mode_of(own.parent_path().parent_path()) & 022, 0u);
  } else {
    EXPECT_EQ(folder.path, "");
    EXPECT_NE(folder.problem.find(scratch.at(c.found)), std::string::npos) << folder.problem;
    EXPECT_NE(folder.problem.find(c.why), std::string::npos) << folder.problem;
  }
}

const FolderCase kFolderCases[] = {
    {"UsualHome", false, "home", usual_home, kOwn, nullptr, nullptr},
    {"FreshHome", false, "home", [](const Scratch& s) { s.make("home", 0755); }, kOwn, nullptr, nullptr},
    {"HomeInAStickyFolderOpenToAll", false, "tmp/home",
     [](const Scratch& s) {
       // The sticky bit keeps others from renaming or removing what is not theirs, so the home
       // inside cannot be swapped. The same folder as plain 0777 is refused in
       // HomeInAFolderOpenToOthers.
       s.make("tmp", 01777);
       s.make("tmp/home", 0755);
     },
     "tmp/home/.local/state/children-titles/test-machine", nullptr, nullptr},
    {"HomeMissing", false, "home", [](const Scratch&) {}, nullptr, "home", "No such file"},
    {"OwnFoldersLeftOpenAreClosed", false, "home",
     [](const Scratch& s) {
       usual_home(s);
       s.make("home/.local/state/children-titles", 0777);
       s.make(kOwn, 0777);
     },
     kOwn, nullptr, nullptr},
    {"LocalStateLeftOpenIsClosedToOthersChanges", false, "home",
     [](const Scratch& s) {
       usual_home(s);
       // The folders below the home lose the write bits of others and are then used, while a home
       // with the same mode is refused in the next case.
       ASSERT_EQ(::chmod(s.at("home/.local").c_str(), 0777), 0);
       ASSERT_EQ(::chmod(s.at("home/.local/state").c_str(), 0777), 0);
     },
     kOwn, nullptr, nullptr},
    {"HomeOpenToOthers", false, "home",
     [](const Scratch& s) {
       usual_home(s);
       ASSERT_EQ(::chmod(s.at("home").c_str(), 0777), 0);
     },
     nullptr, "home", "can be changed by other accounts (mode 0777)"},
    {"HomeInAFolderOpenToOthers", false, "open/home",
     [](const Scratch& s) {
       s.make("open", 0777);
       // The home's own mode is fine; the refusal comes from the folder above it, where others
       // could put another home in its place.
       s.make("open/home", 0755);
     },
     nullptr, "open", "can be changed by other accounts (mode 0777)"},
    {"LocalStateOfAnotherAccount", true, "home",
     [](const Scratch& s) {
       usual_home(s);
       s.give_to_nobody("home/.local/state");
     },
     nullptr, "home/.local/state", "belongs to another account"},
    {"LocalStateALinkToAFolderOfOurs", false, "home",
     [](const Scratch& s) {
       s.make("home", 0755);
       s.make("home/.local", 0755);
       s.make("state", 0755);
       // Resolved from home/.local, this is the scratch folder's "state". The path expected below
       // is the resolved one, without the link in it.
       s.link("home/.local/state", "../../state");
     },
     "state/children-titles/test-machine", nullptr, nullptr},
    {"LocalALinkIntoAFolderOpenToOthers", false, "home",
     [](const Scratch& s) {
       s.make("home", 0755);
       s.make("open", 0777);
       s.make("open/local", 0755);
       // The folder linked to is 0755, but it lies in one of mode 0777: the way behind a link
       // counts too.
       s.link("home/.local", s.at("open/local"));
     },
     nullptr, "open", "can be changed by other accounts"},
    {"ALinkOfAnotherAccountOnTheWay", true, "home",
     [](const Scratch& s) {
       s.make("home", 0755);
       s.make("home/.local", 0755);
       s.make("state", 0755);
       s.link("home/.local/state", s.at("state"));
       // Only the link changes hands and "state" stays ours, so the owner of the link alone must
       // be enough for a refusal.
       s.give_to_nobody("home/.local/state");
     },
     nullptr, "home/.local/state", "the link"},
    {"HomeReachedThroughALink", false, "link-home",
     [](const Scratch& s) {
       usual_home(s);
       s.link("link-home", "home");
     },
     kOwn, nullptr, nullptr},
    {"LocalStateIsAFile", false, "home",
     [](const Scratch& s) {
       s.make("home", 0755);
       s.make("home/.local", 0755);
       std::ofstream(s.at("home/.local/state")) << "x";
     },
     nullptr, "home/.local/state", "is not a folder"},
    {"OwnFolderNameTakenByAnotherAccount", true, "home",
     [](const Scratch& s) {
       usual_home(s);
       s.make("home/.local/state/children-titles", 0700);
       s.give_to_nobody("home/.local/state/children-titles");
     },
     nullptr, "home/.local/state/children-titles", "belongs to another account"},
    {"OwnFolderNameIsALinkToAFolderOfOurs", false, "home",
     [](const Scratch& s) {
       usual_home(s);
       s.make("elsewhere", 0700);
       // A link is accepted for .local/state but not for this name, even when it leads to a 0700
       // folder of ours.
       s.link("home/.local/state/children-titles", s.at("elsewhere"));
     },
     nullptr, "home/.local/state/children-titles", "is a link"},
    {"MachineFolderNameIsAFile", false, "home",
     [](const Scratch& s) {
       usual_home(s);
       s.make("home/.local/state/children-titles", 0700);
       std::ofstream(s.at(kOwn)) << "x";
     },
     nullptr, kOwn, "is not a folder"},
};

// GoogleTest builds the test names from these, so a case's name must be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, PrivateRuntimeFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrivateRuntimeFolder, WithoutAHomeFolderInTheAccountDatabaseThereIsNone) {
  const RuntimeFolder folder = private_runtime_folder({"", "test-machine"});
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(folder.problem, "the account database gives this user no home folder");
}

// A home folder on a file server is shared by computers; each keeps its own copies apart.
TEST(PrivateRuntimeFolder, EachComputerSharingAHomeFolderHasAFolderOfItsOwn) {
  const Scratch scratch;
  usual_home(scratch);
  const std::string home = scratch.at("home");
  const RuntimeFolder first = private_runtime_folder({home, "3d1219c7c4c5404aaa1f6d2a48adfda4"});
  const RuntimeFolder second = private_runtime_folder({home, "pc-2"});
  EXPECT_EQ(first.path, home + "/.local/state/children-titles/3d1219c7c4c5404aaa1f6d2a48adfda4");
  EXPECT_EQ(second.path, home + "/.local/state/children-titles/pc-2");
  // As a machine name ".." would lead back out of children-titles, so no folder is given for it.
  EXPECT_EQ(private_runtime_folder({home, ".."}).path, "");
}

}  // namespace
}  // namespace plat
