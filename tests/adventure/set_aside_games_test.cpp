// A save replacement killed in the instant the old game stood aside (".N.sav.old-XXXXXX"): the next start
// puts that game back where N.sav is missing, removes it where N.sav stands again, and leaves another
// account's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "adventure/saves/leftover_files.h"
#include "datakit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SetAsideGames, AGameLeftAsideGoesBackOnlyWhereItsPlaceIsEmptyAndOnlyThisAccountsOwn) {
  struct Case {
    const char* what;
    const char* standing;  // what 3.sav holds, or nullptr when it is missing
    bool anothers;         // the game aside is another account's
    const char* after;     // what 3.sav then holds, or nullptr when it is missing
    bool aside_stays;
  };
  const Case cases[] = {
      {"the old game aside, its place empty", nullptr, false, "old game", false},
      {"the new game in place", "new game", false, "new game", false},
      {"another account's game aside, the place empty", nullptr, true, nullptr, true},
      {"another account's game aside, the new game in place", "new game", true, "new game", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.anothers && ::geteuid() != 0) {
      std::fprintf(stderr, "skipped \"%s\": needs root to give a file to another account\n", c.what);
      continue;
    }
    const datakit::TempDir folder;
    const fs::path slot = folder.path() / "3.sav";
    const fs::path aside = folder.path() / ".3.sav.old-a1B2c3";
    std::ofstream(aside, std::ios::binary) << "old game";
    if (c.anothers) ASSERT_EQ(::chown(aside.c_str(), 65534, 65534), 0);
    if (c.standing) std::ofstream(slot, std::ios::binary) << c.standing;
    std::ofstream(folder.path() / ".4.sav.old-a1B2c3", std::ios::binary);  // a claimed name, left empty

    vorrit::RestoreSetAsideGames(folder.path().string());

    if (c.after) {
      EXPECT_EQ(ReadAll(slot), c.after);
    } else {
      EXPECT_FALSE(fs::exists(slot));
    }
    EXPECT_EQ(fs::exists(aside), c.aside_stays);
    EXPECT_FALSE(fs::exists(folder.path() / "4.sav")) << "an empty claimed name is no game";
    EXPECT_FALSE(fs::exists(folder.path() / ".4.sav.old-a1B2c3"));
  }
}

}  // namespace
