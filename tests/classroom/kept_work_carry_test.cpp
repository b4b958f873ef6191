// The children's work kept in the settings folder, carried into the save folder: added to what it holds,
// never over another child's file, and only the class's files.
#include "classroom/shell/app/kept_work_carry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "datakit/temp_dir.h"
#include "platform/files/file_lock.h"
#include "tests/killed_run.h"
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

// The same, naming the child it is.
std::string Progress(int right, int wrong, const char* player) {
  ProgressCounters counters{};
  counters[0][0][0] = static_cast<std::int16_t>(right);
  counters[0][0][1] = static_cast<std::int16_t>(wrong);
  return FormatProgressText(counters, player);
}

// A kept file of answers to add, as a run keeps them.
std::string Kept(int right, int wrong) {
  ProgressCounters counters{};
  counters[0][0][0] = static_cast<std::int16_t>(right);
  counters[0][0][1] = static_cast<std::int16_t>(wrong);
  return KeptChangeText(counters);
}

const Files kKept = {{"roster.txt", "2\nX,X.DAT,0\nMIA,MIA.DAT,1\n"},
                     {"X.DAT", Progress(1, 2)},
                     {"MIA.DAT", Kept(2, 6)},
                     {"MIA.DAT.bak", "mia's damaged file"},
                     {"roster.bak", "a damaged list"},
                     {"LUMORA.INI", "[Preferences]\n"},
                     {"notes.txt", "the teacher's"},
                     {"x.dat", "not a name this program makes"}};
const Files kSettingsOnly = {{"LUMORA.INI", "[Preferences]\n"},
                             {"notes.txt", "the teacher's"},
                             {"x.dat", "not a name this program makes"}};

// What the save folder holds after the class's kept work went into a folder holding `there`, `added` on top.
// The kept answers are written as a progress file; `absent`: files the work went into under other names.
Files AllCarried(Files there, const Files& added, const std::vector<std::string>& absent = {}) {
  for (const auto& [name, text] : kKept)
    if (kSettingsOnly.count(name) == 0 && there.count(name) == 0) there[name] = text;
  // A file written by the carry names the child the kept list gives it to.
  if (there["X.DAT"] == kKept.at("X.DAT")) there["X.DAT"] = Progress(1, 2, "X");
  if (there["MIA.DAT"] == kKept.at("MIA.DAT")) there["MIA.DAT"] = Progress(2, 6, "MIA");
  for (const auto& [name, text] : added) there[name] = text;
  for (const std::string& name : absent) there.erase(name);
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
       AllCarried({},
                  {{"roster.txt", "2\nMIA,MIA.DAT,1\nX,X.DAT,0\n"}, {"MIA.DAT", Progress(4, 12, "MIA")}})},
      {"a child's file that is damaged", {{"MIA.DAT", "another mia"}}, Outcome::kClash, {}},
      {"a file of that name that is another child's: hers is another",
       {{"roster.txt", "1\nMIAMI,MIA.DAT,0\n"}, {"MIA.DAT", Progress(5, 5)}},
       Outcome::kCarried,
       AllCarried({{"MIA.DAT", Progress(5, 5)}},
                  {{"roster.txt", "3\nMIAMI,MIA.DAT,0\nX,X.DAT,0\nMIA,MIA1.DAT,1\n"},
                   {"MIA1.DAT", Progress(2, 6, "MIA")}})},
      {"a child listed with another file: hers",
       {{"roster.txt", "1\nMIA,MIA7.DAT,0\n"}, {"MIA7.DAT", Progress(5, 5)}},
       Outcome::kCarried,
       AllCarried({{"MIA7.DAT", Progress(7, 11, "MIA")}}, {{"roster.txt", "2\nMIA,MIA7.DAT,0\nX,X.DAT,0\n"}},
                  {"MIA.DAT"})},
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

// A list of names only gives no file names: a child's kept answers go into the file that names her, never
// into the file her name alone would give when that one names another child.
TEST(KeptWorkCarry, AListOfNamesOnlySendsTheAnswersToTheFileThatNamesTheChild) {
  const auto named = [](int right, int wrong, const char* player) {
    ProgressCounters counters{};
    counters[0][0][0] = static_cast<std::int16_t>(right);
    counters[0][0][1] = static_cast<std::int16_t>(wrong);
    return FormatProgressText(counters, player);
  };
  const datakit::TempDir from, to;
  from.write("roster.txt", "1\nCHRISTOPH,CHRISTOP.DAT,1\n");
  from.write("CHRISTOP.DAT", Kept(2, 6));
  to.write("roster.txt", "Christopher\nChristoph\n");
  to.write("CHRISTOP.DAT", named(5, 5, "CHRISTOPHER"));
  to.write("CHRISTO1.DAT", named(1, 1, "CHRISTOPH"));
  const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
  EXPECT_EQ(carry.outcome, KeptWorkCarry::Outcome::kCarried);
  const Files after = FilesIn(to.path());
  EXPECT_EQ(after.at("CHRISTOP.DAT"), named(5, 5, "CHRISTOPHER")) << "another child's file";
  EXPECT_EQ(after.at("CHRISTO1.DAT"), named(3, 7, "CHRISTOPH"));
  EXPECT_EQ(after.at("roster.txt"), "Christopher\nChristoph\n") << "the list stays as the teacher wrote it";
  EXPECT_FALSE(std::filesystem::exists(from.path() / "roster.txt")) << "her kept row is carried";
}

// A child kept while the list could not be read is kept by the letters she typed: her kept answers go into
// the file of the child the list names so (JOSÉ typed JOSE, ANNE-MARIE typed ANNEMARIE), never into a new
// file, and the list gains no second row for her.
TEST(KeptWorkCarry, AChildKeptByTheLettersSheTypedReachesTheListedChildsFile) {
  struct Case {
    const char* name;
    std::string list;  // the save folder's
    const char* file;  // the listed child's file there
    const char* player;
    const char* typed;     // the kept list's child
    const char* keptFile;  // the file her answers were kept in
  };
  const Case cases[] = {
      {"an accent not typed", "1\nJOS\xc3\x89,JOSE7.DAT,0\n", "JOSE7.DAT", "JOS\xc3\x89", "JOSE", "JOSE.DAT"},
      {"a double name typed as one word, names only", "Anne-Marie\nAnna\n", "ANNE_MAR.DAT", "ANNE MARIE",
       "ANNEMARIE", "ANNEMARI.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const datakit::TempDir from, to;
    from.write("roster.txt", std::string("1\n") + c.typed + "," + c.keptFile + ",0\n");
    from.write(c.keptFile, Kept(2, 6));
    to.write("roster.txt", c.list);
    to.write(c.file, Progress(5, 5, c.player));
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    EXPECT_EQ(carry.outcome, KeptWorkCarry::Outcome::kCarried);
    const Files after = FilesIn(to.path());
    EXPECT_EQ(after, (Files{{"roster.txt", c.list}, {c.file, Progress(7, 11, c.player)}}));
    EXPECT_EQ(FilesIn(from.path()), Files{});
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
    EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), Progress(3, 7, "MIA")) << "added once";
    EXPECT_EQ(FilesIn(to.path()).at("roster.txt"), "2\nMIA,MIA.DAT,1\nX,X.DAT,0\n");
  }
}

// Runs `body` in a child process that gave up root first, so that file modes hold for it; whether it ended
// well.
bool AsOrdinaryAccount(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The kept folder cannot be written when the carry comes: a kept round that could be added but not taken
// away would be added again, so it waits there, told; the folder writable again, the next round is kept, and
// the next carry adds both rounds, each once.
TEST(KeptWorkCarry, AKeptRoundThatCannotBeTakenAwayWaitsAndIsAddedOnce) {
  using Outcome = KeptWorkCarry::Outcome;
  const datakit::TempDir from, to;
  from.write("X.DAT", Kept(1, 1));
  from.write("roster.txt", "1\nX,X.DAT,0\n");
  using std::filesystem::perms;
  std::filesystem::permissions(to.path(), perms::all);
  std::filesystem::permissions(from.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                perms::group_exec | perms::others_read | perms::others_exec);
  EXPECT_TRUE(AsOrdinaryAccount([&] {
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    return carry.outcome == Outcome::kStuck && carry.stuck == std::vector<std::string>{"X.DAT"} &&
           carry.error == plat::FileError::AccessDenied;
  }));
  std::filesystem::permissions(from.path(), perms::all);
  EXPECT_FALSE(std::filesystem::exists(to.path() / "X.DAT")) << "not added while it cannot be taken away";
  ProgressCounters round{};
  round[0][0][1] = 2;
  ASSERT_EQ(KeepProgressChange(from.path().string(), "X.DAT", round), plat::FileError::None);
  EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome, Outcome::kCarried);
  EXPECT_EQ(FilesIn(to.path()).at("X.DAT"), Progress(1, 3, "X")) << "each round once";
  EXPECT_EQ(FilesIn(from.path()), Files{});
}

// A carry is killed at its write of the child's file in the save folder: before that file is put in place, or
// right after. The next carry adds the kept round once all the same, and takes it away.
TEST(KeptWorkCarry, ACarryKilledAtItsWriteAddsTheRoundOnce) {
  for (const bool written : {false, true}) {
    SCOPED_TRACE(written ? "killed right after the write" : "killed before the file was put in place");
    const datakit::TempDir from, to;
    from.write("MIA.DAT", Kept(2, 1));
    to.write("MIA.DAT", Progress(5, 5));
    EXPECT_TRUE(testing_titles::RunKilledAfter([&](const std::function<void(bool)>& killedHere) {
      plat::set_whole_write_pause([&](const std::string& path) {
        if (path != (to.path() / "MIA.DAT").string()) return;
        // The write's own last step, done as it does it: its temporary file renamed over the file.
        if (written)
          for (const auto& entry : std::filesystem::directory_iterator(to.path()))
            if (entry.path().filename().string().starts_with(".MIA.DAT.tmp-"))
              std::filesystem::rename(entry.path(), path);
        killedHere(true);
      });
      CarryKeptWork(from.path().string(), to.path().string());
    }));
    EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), written ? Progress(7, 6) : Progress(5, 5));
    EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome,
              KeptWorkCarry::Outcome::kCarried);
    EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), Progress(7, 6)) << "added once";
    EXPECT_EQ(FilesIn(from.path()), Files{});
  }
}

// What stands in the save folder never makes a carry pass a kept round over: another account's file at the
// name an earlier build gave its marks of carried files (".carried-" and the file's name and contents). And
// a whole file an older version left where work was kept, the same as the save folder's because it copied
// it there already, is taken away without being added again; kept answers that happen to equal the file's
// are added.
TEST(KeptWorkCarry, OnlyTheKeptFolderTellsWhatWasCarried) {
  const std::string kept = Kept(3, 1);
  std::uint64_t hash = 14695981039346656037ull;  // the marks' FNV-1a of the kept file's contents
  for (const char byte : kept) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  const struct {
    const char* name;
    std::string kept;
    Files there;
    std::string after;
  } cases[] = {
      {"another account's file at a mark's name",
       kept,
       {{"MIA.DAT", Progress(1, 1)}, {std::string(".carried-MIA.DAT-") + hex, ""}},
       Progress(4, 2)},
      {"an older version's copy of the file", Progress(3, 1), {{"MIA.DAT", Progress(3, 1)}}, Progress(3, 1)},
      {"kept answers equal to the file's", Kept(3, 1), {{"MIA.DAT", Progress(3, 1)}}, Progress(6, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const datakit::TempDir from, to;
    from.write("MIA.DAT", c.kept);
    for (const auto& [name, text] : c.there) {
      to.write(name, text);
      if (name.starts_with(".carried") && ::geteuid() == 0)
        ASSERT_EQ(::chown((to.path() / name).c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome,
              KeptWorkCarry::Outcome::kCarried);
    EXPECT_EQ(FilesIn(to.path()).at("MIA.DAT"), c.after);
    EXPECT_EQ(FilesIn(from.path()), Files{});
  }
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
      {"MIA.DAT", kPlayerUid, Progress(4, 4), Progress(6, 10, "MIA")},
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
