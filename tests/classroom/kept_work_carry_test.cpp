// The children's work kept in the settings folder, carried into the save folder: added to what it holds,
// never over another child's file, and only the class's files.
#include "classroom/shell/app/kept_work_carry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "classroom/shell/progress/player_progress.h"
#include "datakit/temp_dir.h"
#include "platform/files/file_lock.h"
#include "tests/player_account.h"

namespace {

using Files = std::map<std::string, std::string>;

// The files of a folder but the locks' places, which mean nothing.
Files FilesIn(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".lck") continue;
    const auto bytes = datakit::read_file(entry.path());
    files[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

// A progress file whose first counters (the first group's first level) are `right` and `wrong`.
std::string Progress(int right, int wrong) {
  ProgressCounters counters{};
  counters[0][0][0] = static_cast<std::int16_t>(right);
  counters[0][0][1] = static_cast<std::int16_t>(wrong);
  return FormatProgressText(counters);
}

const Files kKept = {{"roster.txt", "2\nX,X.DAT,0\nMIA,MIA.DAT,1\n"},
                     {"X.DAT", Progress(1, 2)},
                     {"MIA.DAT", Progress(2, 6)},
                     {"MIA.DAT.bak", "mia's damaged file"},
                     {"roster.bak", "a damaged list"},
                     {"LUMORA.INI", "[Preferences]\n"},
                     {"notes.txt", "the teacher's"},
                     {"x.dat", "not a name this program makes"}};
const Files kSettingsOnly = {{"LUMORA.INI", "[Preferences]\n"},
                             {"notes.txt", "the teacher's"},
                             {"x.dat", "not a name this program makes"}};

// What the save folder holds after the class's kept work went into a folder holding `there`, `added` on top.
Files AllCarried(Files there, const Files& added) {
  for (const auto& [name, text] : kKept)
    if (kSettingsOnly.count(name) == 0 && there.count(name) == 0) there[name] = text;
  for (const auto& [name, text] : added) there[name] = text;
  return there;
}

// Kept work is added to what the save folder holds: a child's answers to the file there (the same answers
// played at two computers count twice), the kept rows to the list another computer wrote meanwhile; work
// that cannot be added (a damaged file there, a file of that name that is another child's) stays where it
// was kept and is told.
TEST(KeptWorkCarry, TheClassesWorkIsAddedToWhatTheSaveFolderHolds) {
  using Outcome = KeptWorkCarry::Outcome;
  struct Case {
    const char* name;
    Files there;  // in the save folder before
    Outcome outcome;
    Files after;  // in the save folder after; none: as before, and the kept work left as it was
  };
  const Files carl = {{"roster.txt", "1\nCARL,CARL.DAT,0\n"}, {"CARL.DAT", ""}};
  const Case cases[] = {
      {"an empty save folder", {}, Outcome::kCarried, AllCarried({}, {})},
      {"another computer's new child", carl, Outcome::kCarried,
       AllCarried(carl, {{"roster.txt", "3\nCARL,CARL.DAT,0\nX,X.DAT,0\nMIA,MIA.DAT,1\n"}})},
      {"the same answers in the child's file",
       {{"roster.txt", "1\nMIA,MIA.DAT,1\n"}, {"MIA.DAT", Progress(2, 6)}},
       Outcome::kCarried,
       AllCarried({}, {{"roster.txt", "2\nMIA,MIA.DAT,1\nX,X.DAT,0\n"}, {"MIA.DAT", Progress(4, 12)}})},
      {"a child's file that is damaged", {{"MIA.DAT", "another mia"}}, Outcome::kClash, {}},
      {"a file of that name that is another child's",
       {{"roster.txt", "1\nMIAMI,MIA.DAT,0\n"}, {"MIA.DAT", Progress(5, 5)}},
       Outcome::kClash,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const datakit::TempDir from, to;
    for (const auto& [name, text] : kKept) from.write(name, text);
    for (const auto& [name, text] : c.there) to.write(name, text);
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    EXPECT_EQ(carry.outcome, c.outcome);
    if (c.after.empty()) {
      EXPECT_EQ(FilesIn(from.path()).at("MIA.DAT"), kKept.at("MIA.DAT")) << "the clashing work stays";
      EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), c.there.at("MIA.DAT"));
      EXPECT_EQ(carry.clashes, std::vector<std::string>{"MIA.DAT"});
      continue;
    }
    EXPECT_EQ(FilesIn(from.path()), kSettingsOnly);
    EXPECT_EQ(FilesIn(to.path()), c.after);
    EXPECT_TRUE(carry.classList);
  }
}

// A lock of the save folder that another computer holds keeps the work where it was kept, untouched, and
// says which; once the lock is free a later carry adds it.
TEST(KeptWorkCarry, WorkWhoseLockIsHeldWaitsForALaterCarry) {
  for (const char* lock : {"class.lck", "MIA.DAT.lck"}) {
    SCOPED_TRACE(lock);
    const datakit::TempDir from, to;
    for (const auto& [name, text] : kKept) from.write(name, text);
    to.write("roster.txt", "1\nMIA,MIA.DAT,1\n");
    to.write("MIA.DAT", Progress(1, 1));
    plat::FileLockAttempt other = plat::lock_file((to.path() / lock).string());
    ASSERT_TRUE(other.held());
    const KeptWorkCarry waiting =
        CarryKeptWork(from.path().string(), to.path().string(), std::chrono::milliseconds(0));
    EXPECT_EQ(waiting.outcome, KeptWorkCarry::Outcome::kWaiting);
    EXPECT_EQ(waiting.waitingLock, (to.path() / lock).string());
    EXPECT_EQ(FilesIn(to.path()).at(std::string(lock) == "class.lck" ? "roster.txt" : "MIA.DAT"),
              std::string(lock) == "class.lck" ? "1\nMIA,MIA.DAT,1\n" : Progress(1, 1));
    other.lock.release();
    EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome,
              KeptWorkCarry::Outcome::kCarried);
    EXPECT_EQ(FilesIn(from.path()), kSettingsOnly);
    EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), Progress(3, 7)) << "added once";
    EXPECT_EQ(FilesIn(to.path()).at("roster.txt"), "2\nMIA,MIA.DAT,1\nX,X.DAT,0\n");
  }
}

// The kept folder cannot be written: the work is copied, the files left there are named, and once they can
// be taken away a later carry takes them away with nothing to tell, though the save folder's file has grown
// since; a file of that name with contents never carried still clashes. Permissions do not hold back root:
// the first carry runs in a child that gave up root first.
TEST(KeptWorkCarry, OldCopiesThatCouldNotBeTakenAwayGoQuietlyLater) {
  using Outcome = KeptWorkCarry::Outcome;
  const datakit::TempDir from, to;
  from.write("X.DAT", "x's progress");
  from.write("roster.txt", "1\nX,X.DAT,0\n");
  using std::filesystem::perms;
  std::filesystem::permissions(to.path(), perms::all);
  std::filesystem::permissions(from.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                perms::group_exec | perms::others_read | perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    int failed = 0;
    if (carry.outcome != Outcome::kCopied) failed |= 4;
    if (carry.leftBehind != std::vector<std::string>{"X.DAT", "roster.txt"}) failed |= 8;
    if (carry.error != plat::FileError::AccessDenied) failed |= 16;
    ::_exit(failed);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::permissions(from.path(), perms::all);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the checks that failed, as bits";
  EXPECT_EQ(FilesIn(from.path()).size(), 2u) << "left where they were";
  to.write("X.DAT", "x's progress, and a round since");
  EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome, Outcome::kNothing);
  EXPECT_TRUE(FilesIn(from.path()).empty());
  EXPECT_EQ(FilesIn(to.path()),
            (Files{{"X.DAT", "x's progress, and a round since"}, {"roster.txt", "1\nX,X.DAT,0\n"}}))
      << "no mark stays";
  from.write("X.DAT", "another x's progress");
  EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome, Outcome::kClash);
}

// In a class folder shared with the class's group, a link stands at the list's or a child's file's name to a
// file in an account's home folder that only that account can reach. The player's own link is followed: the
// kept work is added to the file it leads to, and the link stays. One the class's other account (the
// teacher) made is never written over: the link and her file stay as they are, and the work where it was
// kept.
TEST(KeptWorkCarry, ALinkAtAFilesNameIsFollowedAsFarAsItsMakerMayGo) {
  using namespace player_account;
  if (!CanPlay()) GTEST_SKIP() << "needs root to act as the class's accounts";
  const struct {
    const char* name;
    uid_t maker;
    std::string there;    // what the file the link leads to holds
    std::string carried;  // and after the carry, when the link is followed
  } cases[] = {
      {"roster.txt", kPlayerUid, "2\nANN,ANN.DAT,0\nMIA,MIA.DAT,1\n",
       "3\nANN,ANN.DAT,0\nMIA,MIA.DAT,1\nX,X.DAT,0\n"},
      {"MIA.DAT", kPlayerUid, Progress(4, 4), Progress(6, 10)},
      {"roster.txt", kClassmateUid, "2\nANN,ANN.DAT,0\nMIA,MIA.DAT,1\n", ""},
      {"MIA.DAT", kClassmateUid, Progress(4, 4), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.maker == kPlayerUid ? ", the player's link" : ", another's link"));
    const datakit::TempDir room;
    ASSERT_EQ(::chmod(room.path().c_str(), 0755), 0);
    const auto from = room.path() / "settings";
    const auto to = room.path() / "class";
    const auto home = room.path() / "home";
    for (const auto& folder : {from, to, home}) std::filesystem::create_directory(folder);
    for (const auto& [kept, text] : kKept) room.write("settings/" + kept, text);
    GiveToPlayer(from);
    ASSERT_EQ(::chown(to.c_str(), 0, kClassGid), 0);
    ASSERT_EQ(::chmod(to.c_str(), 02775), 0);
    room.write("home/" + std::string(c.name), c.there);
    ASSERT_EQ(::chown((home / c.name).c_str(), c.maker, c.maker), 0);
    ASSERT_EQ(::chown(home.c_str(), c.maker, c.maker), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
    std::filesystem::create_symlink(home / c.name, to / c.name);
    ASSERT_EQ(::lchown((to / c.name).c_str(), c.maker, c.maker), 0);
    const bool followed = !c.carried.empty();
    AsAccount(kPlayerUid, {kClassGid}, [&] {
      const KeptWorkCarry carry = CarryKeptWork(from.string(), to.string());
      EXPECT_EQ(carry.outcome == KeptWorkCarry::Outcome::kCarried, followed);
      EXPECT_NE(std::filesystem::exists(from / c.name), followed) << "taken away only once carried";
    });
    EXPECT_TRUE(std::filesystem::is_symlink(to / c.name));
    EXPECT_EQ(FilesIn(home).at(c.name), followed ? c.carried : c.there);
  }
}

}  // namespace
