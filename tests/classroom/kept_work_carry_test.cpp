// The children's work kept in the settings folder, carried into the save folder once it can be made: whole,
// never over another file, and only the class's files.
#include "classroom/shell/app/kept_work_carry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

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

}  // namespace
