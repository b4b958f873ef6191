// A class list the program reads otherwise than the teacher wrote it, headless, over two sign-ins of one run:
// what the program's own list needs put right is written once, told once and kept aside in one copy; the
// teacher's own list (no count line, or names under a count) is never rewritten, so nothing of it is told as
// corrected and no copy of it is kept, whatever the sign-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

using other_computer::ReadText;

using title_script::kSkipSplash;

struct OnceCase {
  const char* name;
  std::string list;
  std::string told;     // the start of the one box the run shows; empty: none
  std::string written;  // the list after AB and then CD signed in
  bool copied;          // roster.bak holds the list as it was
};

TEST(ClassListToldOnce, ACorrectionIsWrittenToldAndCopiedOnceAndTheTeachersListNever) {
  const OnceCase cases[] = {
      // The teacher's level 3 in the program's rows, without their count line: her list, kept as written.
      {"a level of 3 without a count line", "Mia,MIA.DAT,3\n", "",
       "Mia,MIA.DAT,3\nAB,AB.DAT,0\nCD,CD.DAT,0\n", false},
      {"a count too high over names", "5\nAnna\nBen\n", "", "5\nAnna\nBen\nAB\nCD\n", false},
      // The program's own list with its count too high: put right at the first sign-in, and so once.
      {"the programs own list with its count too high", "5\nMIA,MIA.DAT,1\nZOE,ZOE.DAT,0\n",
       "The class list {data}/roster.txt was damaged.  Its first line counts 5 names, but it holds 2.",
       "4\nMIA,MIA.DAT,1\nZOE,ZOE.DAT,0\nAB,AB.DAT,0\nCD,CD.DAT,0\n", true},
  };
  constexpr int kSignInDoorX = demo::lumora::door_x(21) + 10, kSignInDoorY = demo::lumora::door_y(21) + 10;
  const std::string script = kSkipSplash + "6000 text \"ab\"\n6300 key return\n" +
                             Click(9000, kSignInDoorX, kSignInDoorY) +
                             "12000 text \"cd\"\n12300 key return\n";
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run;
    const auto data = run.data.path() / "Data";
    run.WriteData("Data/roster.txt", c.list);
    auto& app = run.Make(script, 16000);
    app.checks = {{11500, [&] { EXPECT_EQ(app.CurrentScene(), TheSignInScene) << "back at the sign-in"; }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(data / "roster.txt"), c.written);
    EXPECT_EQ(std::filesystem::exists(data / "roster.bak"), c.copied);
    if (c.copied) EXPECT_EQ(ReadText(data / "roster.bak"), c.list);
    EXPECT_FALSE(std::filesystem::exists(data / "roster1.bak")) << "one copy, not one a sign-in";
    if (c.told.empty()) {
      EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes().front().first.text;
      continue;
    }
    ASSERT_EQ(run.platform->boxes().size(), 1u) << "told once";
    std::string told = c.told;
    told.replace(told.find("{data}"), 6, data.string());
    EXPECT_EQ(run.platform->boxes()[0].first.text.substr(0, told.size()), told);
  }
}

// What the list holds for the teacher (rows alike, a line that cannot be read) is told in a box once on this
// computer, at the first sign-in that reads it, not again at every start to every child; a note the list
// gives later is told then, once.
TEST(ClassListToldOnce, ATeachersNoteIsShownOnceAcrossStarts) {
  struct Start {
    const char* name;
    std::string list;
    std::string told;  // the start of the one box the start shows; empty: no box
  };
  const std::string alike = "Mia\nMia\nBen\n";
  const Start starts[] = {
      {"the first start tells the rows alike", alike, "The class list has 2 rows for Mia and Mia"},
      {"the next start tells nothing", alike, ""},
      {"a line added that cannot be read is told alone", alike + "#!?\n",
       "The line \"#!?\" could not be read"},
      {"and then nothing", alike + "#!?\n", ""},
  };
  TitleRun run;
  const auto data = run.data.path() / "Data";
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    run.WriteData("Data/roster.txt", start.list);
    auto& app = run.Make(kSkipSplash + "6000 text \"ben\"\n6300 key return\n", 9000);
    app.checks = {{8500, [&] { EXPECT_NE(app.CurrentScene(), TheSignInScene) << "BEN signed in"; }}};
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(ReadText(data / "roster.txt"), start.list) << "the teacher's list as she wrote it";
    if (start.told.empty()) {
      EXPECT_TRUE(run.platform->boxes().empty()) << run.platform->boxes().front().first.text;
      continue;
    }
    ASSERT_EQ(run.platform->boxes().size(), 1u);
    const std::string& text = run.platform->boxes()[0].first.text;
    EXPECT_EQ(text.substr(0, start.told.size()), start.told) << text;
    EXPECT_EQ(text.find("rows for", start.told.size()), std::string::npos) << "told before: " << text;
  }
}

}  // namespace
