// The children's work kept in the settings folder, carried into the save folder: added to what it holds,
// never over another child's file, and only the class's files.
#include "classroom/shell/app/kept_work_carry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classroom/shell/app/save_problem_text.h"
#include "classroom/shell/progress/kept_progress.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/kept_player.h"
#include "datakit/temp_dir.h"
#include "framework/streams/directory.h"
#include "framework/streams/drives.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "tests/killed_run.h"
#include "tests/player_account.h"

namespace {

using Files = std::map<std::string, std::string>;

// A progress file's text without the line naming the kept rounds it holds, whose names are drawn at random.
std::string WithoutRounds(std::string text) {
  const std::size_t at = text.find("\nRounds=");
  if (at == std::string::npos) return text;
  const std::size_t end = text.find('\n', at + 1);
  text.erase(at + 1, end == std::string::npos ? std::string::npos : end - at);
  return text;
}

// The files of a folder but the locks' places, which mean nothing; without the names of the rounds they hold.
Files FilesIn(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".lck") continue;
    const auto bytes = datakit::read_file(entry.path());
    files[entry.path().filename().string()] = WithoutRounds(std::string(bytes.begin(), bytes.end()));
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
  return KeptChangeText(counters, NewRoundName());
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
      EXPECT_EQ(FilesIn(from.path()).at("MIA.DAT"), WithoutRounds(kKept.at("MIA.DAT")))
          << "the clashing work stays";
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

// The counters of one round with one right and one wrong answer.
ProgressCounters OneRound() {
  ProgressCounters counters{};
  counters[0][0] = {1, 1, 0, 1};
  return counters;
}

// What the last release kept for a round it could not save: the progress file's own lines, the round's
// counters and nothing after them.
std::string LastReleaseKept(int right, int wrong) {
  std::string text =
      "Tamsel Lernwick v1.0\n" + std::to_string(right) + "," + std::to_string(wrong) + ",0,1\n";
  for (int cell = 1; cell < 18; ++cell) text += "0,0,0,0\n";
  return text;
}

// The mark the last release left in the class folder for the kept file `name` holding `kept`, added there
// but not taken away.
std::string LastReleaseMark(const std::string& name, const std::string& kept) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the kept file's contents
  for (const char byte : kept) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return ".carried-" + name + "-" + hex;
}

// The first counters of the progress file at `path`: right, wrong, medals, played.
std::array<int, 4> FirstCounters(const std::filesystem::path& path) {
  const auto bytes = datakit::read_file(path);
  ProgressCounters counters{};
  if (ParseProgressText(bytes, counters) != ProgressReadResult::kComplete) return {-1, -1, -1, -1};
  return {counters[0][0][0], counters[0][0][1], counters[0][0][2], counters[0][0][3]};
}

// The child plays `rounds` rounds at another computer of this version, into her file in `folder`: one
// right answer each.
void PlayElsewhere(const std::filesystem::path& folder, const char* file, const char* player, int rounds) {
  ASSERT_TRUE(MMMountDrive({"C:\\", folder.string(), MMDriveType::Fixed, "", false}));
  MMDirectory there;
  there.Set("C:\\");
  for (int round = 0; round < rounds; ++round) {
    PlayerProgress progress;
    progress.Open(there, file, player);
    progress.AddRight(0, 0);
    progress.AddPlayed(0, 0);
    EXPECT_EQ(progress.Save(), 1);
  }
  MMUnmountAllDrives();
}

// The save folder's sync fails after each whole write is renamed into it (a stick pulled out before the
// rename reached it): the carry is not done, and her kept round stays where it was kept. Once the folder
// syncs again, the next carry adds the round once and takes it away. Her own saves alike: a save whose folder
// sync failed is tried again, and adds nothing twice.
TEST(KeptWorkCarry, AFailedFolderSyncKeepsTheKeptRoundUntilItIsThere) {
  const datakit::TempDir from, to;
  from.write("MIA.DAT", KeptChangeText(OneRound(), NewRoundName()));
  to.write("roster.txt", "1\nMIA,MIA.DAT,0\n");
  to.write("MIA.DAT", Progress(5, 5, "MIA"));
  plat::set_folder_sync_for_tests([](int) { return EIO; });
  const KeptWorkCarry failed = CarryKeptWork(from.path().string(), to.path().string());
  plat::set_folder_sync_for_tests(nullptr);
  EXPECT_EQ(failed.outcome, KeptWorkCarry::Outcome::kFailed);
  const Files kept = FilesIn(from.path());
  EXPECT_TRUE(std::ranges::any_of(kept, [](const auto& file) {
    return file.first == "MIA.DAT" || file.first == KeptClaimName("MIA.DAT");
  })) << "the kept round stays until it is known to be in her file";

  const KeptWorkCarry carried = CarryKeptWork(from.path().string(), to.path().string());
  EXPECT_TRUE(carried.outcome == KeptWorkCarry::Outcome::kCarried ||
              carried.outcome == KeptWorkCarry::Outcome::kNothing);
  EXPECT_EQ(FirstCounters(to.path() / "MIA.DAT"), (std::array<int, 4>{6, 6, 0, 1}));
  EXPECT_EQ(FilesIn(from.path()), Files{});

  ASSERT_TRUE(MMMountDrive({"C:\\", to.path().string(), MMDriveType::Fixed, "", false}));
  MMDirectory there;
  there.Set("C:\\");
  PlayerProgress progress;
  progress.Open(there, "MIA.DAT", "MIA");
  progress.AddRight(0, 0);
  plat::set_folder_sync_for_tests([](int) { return EIO; });
  EXPECT_EQ(progress.Save(), 0) << "a save not known to be on the disc is not done";
  plat::set_folder_sync_for_tests(nullptr);
  EXPECT_EQ(progress.Save(), 1);
  MMUnmountAllDrives();
  EXPECT_EQ(FirstCounters(to.path() / "MIA.DAT"), (std::array<int, 4>{7, 6, 0, 1}));
}

// A carry is killed at each of its whole writes in turn, before the file is put in place or right after,
// until one runs to its end; the child then plays two rounds at another computer, and the next carry adds
// her kept round once all the same, takes it away and leaves nothing of the carries behind. A round kept by
// this version and one kept by the last release alike.
TEST(KeptWorkCarry, ACarryKilledAtAnyStepThenPlayedElsewhereAddsTheRoundOnce) {
  const struct {
    const char* name;
    std::string kept;
  } forms[] = {{"kept by this version", KeptChangeText(OneRound(), NewRoundName())},
               {"kept by the last release", LastReleaseKept(1, 1)}};
  for (const auto& form : forms) {
    bool ranToItsEnd = false;
    for (int kill = 0; !ranToItsEnd; ++kill) {
      for (const bool written : {false, true}) {
        if (ranToItsEnd) break;
        SCOPED_TRACE(std::string(form.name) + ", killed at whole write " + std::to_string(kill) +
                     (written ? " right after it" : " before it is in place"));
        const datakit::TempDir from, to;
        from.write("MIA.DAT", form.kept);
        from.write("roster.txt", "1\nMIA,MIA.DAT,0\n");
        to.write("roster.txt", "1\nMIA,MIA.DAT,0\n");
        to.write("MIA.DAT", Progress(5, 5, "MIA"));
        {
          ranToItsEnd = !testing_titles::RunKilledAfter([&](const std::function<void(bool)>& killedHere) {
            int writes = 0;
            plat::set_whole_write_pause([&](const std::string& path) {
              if (writes++ != kill) return;
              // The write's own last step, done as it does it: its temporary file renamed over the file.
              const std::filesystem::path target(path);
              if (written)
                for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
                  if (entry.path().filename().string().starts_with("." + target.filename().string() +
                                                                   ".tmp-"))
                    std::filesystem::rename(entry.path(), target);
              killedHere(true);
            });
            CarryKeptWork(from.path().string(), to.path().string());
            killedHere(false);
          });
        }
        PlayElsewhere(to.path(), "MIA.DAT", "MIA", 2);
        const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
        EXPECT_TRUE(carry.outcome == KeptWorkCarry::Outcome::kCarried ||
                    carry.outcome == KeptWorkCarry::Outcome::kNothing);
        EXPECT_EQ(FirstCounters(to.path() / "MIA.DAT"), (std::array<int, 4>{8, 6, 0, 3}))
            << "her own file holds the rounds she played, each once";
        EXPECT_EQ(FilesIn(from.path()), Files{}) << "nothing of the carry is left";
      }
    }
  }
}

// A kept file means what the version that kept it meant: a change to add, whatever it holds (the same counts
// as the child's file, or a whole file kept while the class folder could not be made); only what that
// version recorded as added already is not added again (its own mark in the class folder, never another
// account's file at that name). What an earlier build of this version's carry left in the kept folder (its
// note of the file's counters before it, where one round was played at another computer since, alike to the
// kept one; the temporary files of writes cut short) makes no round pass, and goes.
TEST(KeptWorkCarry, AKeptFileIsAddedUnlessItsVersionRecordedItAsAdded) {
  const std::string old = LastReleaseKept(1, 1);
  const std::string mark = LastReleaseMark("MIA.DAT", old);
  struct Case {
    const char* name;
    Files kept;   // in the kept folder
    Files there;  // in the class folder, besides her file holding 1,1,0,1
    bool theirs;  // a mark there is another account's
    bool keptOn;  // a round of 1,0,0,1 is kept after, before the carry
    std::array<int, 4> after;
    KeptWorkCarry::Outcome outcome;
  };
  using Outcome = KeptWorkCarry::Outcome;
  const Case cases[] = {
      {"the last release's kept round equal to her file",
       {{"MIA.DAT", old}},
       {},
       false,
       false,
       {2, 2, 0, 2},
       Outcome::kCarried},
      {"a whole file kept while the class folder could not be made, the same as hers",
       {{"MIA.DAT", LastReleaseKept(1, 1) + "Player=MIA\n"}},
       {{"MIA.DAT", LastReleaseKept(1, 1) + "Player=MIA\n"}},
       false,
       false,
       {2, 2, 0, 2},
       Outcome::kCarried},
      {"this version's kept round equal to her file",
       {{"MIA.DAT", KeptChangeText(OneRound(), NewRoundName())}},
       {},
       false,
       false,
       {2, 2, 0, 2},
       Outcome::kCarried},
      {"the last release's mark of it",
       {{"MIA.DAT", old}},
       {{mark, ""}},
       false,
       false,
       {1, 1, 0, 1},
       Outcome::kNothing},
      {"the last release's mark of it, and a round kept since",
       {{"MIA.DAT", old}},
       {{mark, ""}},
       false,
       true,
       {2, 1, 0, 2},
       Outcome::kCarried},
      {"another account's file at the mark's name",
       {{"MIA.DAT", old}},
       {{mark, ""}},
       true,
       false,
       {2, 2, 0, 2},
       Outcome::kCarried},
      {"an earlier build's note, and rounds played at another computer since",
       {{"MIA.DAT.carrying", old},
        {"MIA.DAT.before-carry", Progress(0, 0)},
        {".MIA.DAT.before-carry.tmp-Ab12Cd", Progress(0, 0)}},
       {},
       false,
       false,
       {2, 2, 0, 2},
       Outcome::kCarried},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const datakit::TempDir from, to;
    for (const auto& [name, text] : c.kept) from.write(name, text);
    to.write("MIA.DAT", LastReleaseKept(1, 1));
    for (const auto& [name, text] : c.there) {
      to.write(name, text);
      if (c.theirs && name != "MIA.DAT") {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the mark to another account";
        ASSERT_EQ(::chown((to.path() / name).c_str(), 65534, 65534), 0);
      }
    }
    if (c.keptOn) {
      ProgressCounters round{};
      round[0][0] = {1, 0, 0, 1};
      ASSERT_EQ(KeepProgressChange(from.path().string(), "MIA.DAT", round), plat::FileError::None);
    }
    EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome, c.outcome);
    EXPECT_EQ(FirstCounters(to.path() / "MIA.DAT"), c.after);
    EXPECT_EQ(FilesIn(from.path()), Files{});
    EXPECT_EQ(std::filesystem::exists(to.path() / mark), c.theirs) << "only this account's mark goes";
  }
}

// A class folder that neither lists MIA nor holds her file (another class's copy of her class's stick): a
// round kept while she had her file in her class folder waits, told, and makes no new child there; a round
// kept for her as she was new there makes her file and row.
TEST(KeptWorkCarry, ARoundKeptForHerFileMakesNoNewChildWhereSheIsNot) {
  for (const bool hadFile : {true, false}) {
    SCOPED_TRACE(hadFile ? "kept while she had her file" : "kept as she was new");
    const datakit::TempDir from, to;
    const std::string kept = KeptChangeText(OneRound(), NewRoundName(), hadFile);
    from.write("MIA.DAT", kept);
    to.write("roster.txt", "1\nBEN,BEN.DAT,0\n");
    to.write("BEN.DAT", "");
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    if (hadFile) {
      EXPECT_EQ(carry.outcome, KeptWorkCarry::Outcome::kNotThere);
      EXPECT_EQ(carry.notThere, std::vector<std::string>{"MIA.DAT"});
      EXPECT_EQ(FilesIn(to.path()), (Files{{"roster.txt", "1\nBEN,BEN.DAT,0\n"}, {"BEN.DAT", ""}}));
      EXPECT_EQ(FilesIn(from.path()), (Files{{"MIA.DAT", WithoutRounds(kept)}}));
    } else {
      EXPECT_EQ(carry.outcome, KeptWorkCarry::Outcome::kCarried);
      EXPECT_EQ(FirstCounters(to.path() / "MIA.DAT"), (std::array<int, 4>{1, 1, 0, 1}));
    }
  }
}

// The settings folder cannot be written: a child's answers cannot be kept apart there, and why is that
// folder's own cause, never that a folder is not there.
TEST(KeptWorkCarry, WorkThatCannotBeKeptApartSaysWhy) {
  const datakit::TempDir settings;
  const std::string kept = (settings.path() / "Kept-0123456789abcdef").string();
  using std::filesystem::perms;
  std::filesystem::permissions(settings.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                    perms::group_exec | perms::others_read |
                                                    perms::others_exec);
  EXPECT_TRUE(AsOrdinaryAccount([&] {
    plat::FileError apart = plat::FileError::None;
    const bool rowKept = !KeepPlayerApart(kept, {"MIA", "MIA.DAT", 0}, apart).empty();
    return !rowKept && apart == plat::FileError::AccessDenied &&
           KeepProgressChange(kept, "MIA.DAT", OneRound()) == plat::FileError::AccessDenied;
  }));
  std::filesystem::permissions(settings.path(), perms::all);
  EXPECT_FALSE(std::filesystem::exists(kept));
}

// Rows wait to go into the class list, and another account's link to /dev/zero stands at the list's name: the
// rows stay where they were kept, the link as it is, and the teacher is told what stands there and whose it
// is (never "no error").
TEST(KeptWorkCarry, AListOfAnotherAccountsThatIsNoFileIsNamedWithItsOwner) {
  const datakit::TempDir from, to;
  from.write("roster.txt", "1\nMIA,MIA.DAT,0\n");
  const auto list = to.path() / "roster.txt";
  std::filesystem::create_symlink("/dev/zero", list);
  if (::lchown(list.c_str(), player_account::kNobodyUid, player_account::kNobodyUid) != 0)
    GTEST_SKIP() << "needs root to make another account's link";
  const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
  EXPECT_EQ(carry.outcome, KeptWorkCarry::Outcome::kUnreadable);
  EXPECT_TRUE(std::filesystem::is_symlink(list));
  EXPECT_EQ(FilesIn(from.path()), (Files{{"roster.txt", "1\nMIA,MIA.DAT,0\n"}}));
  const std::string text = KeptWorkText(carry, from.path().string(), to.path().string(), false);
  EXPECT_NE(text.find("because a link of the account nobody to /dev/zero stands there"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("no error"), std::string::npos) << text;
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
