// The children's work kept in the settings folder, carried into the save folder once it can be made: whole,
// never over another file, and only the class's files.
#include "classroom/shell/app/kept_work_carry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"

namespace {

using Files = std::map<std::string, std::string>;

Files FilesIn(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto bytes = datakit::read_file(entry.path());
    files[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
  }
  return files;
}

TEST(KeptWorkCarry, TheClassesWorkIsCarriedWholeOrNotAtAll) {
  using Outcome = KeptWorkCarry::Outcome;
  const Files kept = {{"roster.txt", "2\nX,X.DAT,0\nMIA,MIA.DAT,1\n"},
                      {"X.DAT", "x's progress"},
                      {"MIA.DAT", "mia's progress"},
                      {"MIA.DAT.bak", "mia's damaged file"},
                      {"roster.bak", "a damaged list"},
                      {"LUMORA.INI", "[Preferences]\n"},
                      {"notes.txt", "the teacher's"},
                      {"x.dat", "not a name this program makes"}};
  const Files settingsOnly = {{"LUMORA.INI", "[Preferences]\n"},
                              {"notes.txt", "the teacher's"},
                              {"x.dat", "not a name this program makes"}};
  struct Case {
    const char* name;
    Files there;  // in the save folder before
    Outcome outcome;
    bool carried;  // the class's files are in the save folder after, and only the others where they were kept
  };
  const Case cases[] = {
      {"an empty save folder", {}, Outcome::kCarried, true},
      {"a save folder with other files", {{"OTHER.DAT", "other"}}, Outcome::kCarried, true},
      {"a child's file of another content", {{"MIA.DAT", "another mia"}}, Outcome::kClash, false},
      {"another class list, in another case", {{"ROSTER.TXT", "1\nB,B.DAT,0\n"}}, Outcome::kClash, false},
      {"the same files, carried before", {{"X.DAT", "x's progress"}}, Outcome::kCarried, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const datakit::TempDir from, to;
    for (const auto& [name, text] : kept) from.write(name, text);
    for (const auto& [name, text] : c.there) to.write(name, text);
    const KeptWorkCarry carry = CarryKeptWork(from.path().string(), to.path().string());
    EXPECT_EQ(carry.outcome, c.outcome);
    if (!c.carried) {
      EXPECT_EQ(FilesIn(from.path()), kept);
      EXPECT_EQ(FilesIn(to.path()), c.there);
      EXPECT_FALSE(carry.clashes.empty());
      continue;
    }
    EXPECT_EQ(FilesIn(from.path()), settingsOnly);
    Files expected = c.there;
    for (const auto& [name, text] : kept)
      if (settingsOnly.count(name) == 0) expected[name] = text;
    EXPECT_EQ(FilesIn(to.path()), expected);
    EXPECT_TRUE(carry.classList);
  }
}

// Copies the save folder already holds, as a carry cut short leaves them, are taken away with nothing to
// tell.
TEST(KeptWorkCarry, OnlyCopiesAlreadyThereAreTakenAwayQuietly) {
  const datakit::TempDir from, to;
  from.write("X.DAT", "x");
  to.write("X.DAT", "x");
  EXPECT_EQ(CarryKeptWork(from.path().string(), to.path().string()).outcome,
            KeptWorkCarry::Outcome::kNothing);
  EXPECT_FALSE(std::filesystem::exists(from.path() / "X.DAT"));
  EXPECT_TRUE(std::filesystem::exists(to.path() / "X.DAT"));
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

}  // namespace
