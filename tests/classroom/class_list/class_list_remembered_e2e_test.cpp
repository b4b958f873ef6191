// Who a child is is remembered, headless, through the program itself: the file her first sign-in gives her
// remembers her row, so that she keeps it when the teacher changes the list; letters that could be several
// rows answer her with those rows lit and a box telling her to pick hers; the level lit when she presses OK
// is the level she plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/panels/button_panel.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/sign_in/roster_list_box.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;
using L = demo::lumora::OpeningLayout;
using other_computer::ReadText;

using title_script::kSkipSplash;

// One sign-in: the list as the teacher saved it before it (empty: as it was), a name typed or the row shown
// at `picked` picked, and a level clicked after that (-1: none).
struct Step {
  std::string list;
  std::string typed;
  int picked = -1;
  int level = -1;
};

struct Signed {
  bool signedIn = false;
  std::string file;
  int litBeforeOk = -1;  // the level lit after her name was typed or picked
  int played = -1;
  std::vector<bool> rowsLit;  // the list's rows as shown after OK
  std::vector<std::string> told;
};

Signed SignIn(TitleRun& run, const Step& step) {
  if (!step.list.empty()) run.WriteData("Data/roster.txt", step.list);
  Signed result;
  std::string entry;
  if (step.picked >= 0) {
    const int height = (L::kRosterBottom - L::kRosterTop) / L::kRosterRows;
    entry = Click(6000, (L::kRosterLeft + L::kRosterRight) / 2,
                  L::kRosterTop + step.picked * height + height / 2);
  } else {
    entry = "6000 text \"" + step.typed + "\"\n";
  }
  auto& app = run.Make(kSkipSplash + entry + "8000 key return\n", 11000);
  app.checks = {{7000,
                 [&result, &step] {
                   if (TheSignInScene == nullptr || TheSignInScene->LevelPanel() == nullptr) return;
                   result.litBeforeOk = TheSignInScene->LevelPanel()->Selection();
                   // She clicks a level after her name.
                   if (step.level >= 0) {
                     TheSignInScene->LevelPanel()->SetSelection(step.level);
                     TheSignInScene->HandleEvent(SceneEvent::kSetLevel,
                                                 static_cast<std::int16_t>(step.level));
                   }
                 }},
                {9000,
                 [&result] {
                   if (TheSignInScene == nullptr || TheSignInScene->RosterList() == nullptr) return;
                   RosterListBox* list = TheSignInScene->RosterList();
                   for (int i = 0; i < list->ShownRows(); ++i)
                     result.rowsLit.push_back(list->Row(i)->Highlighted());
                 }},
                {10500, [&app, &result] {
                   result.signedIn = app.CurrentScene() != TheSignInScene;
                   if (result.signedIn && CurrentProgress != nullptr)
                     result.file = CurrentProgress->FileName();
                   result.played = PlayerLevel;
                 }}};
  EXPECT_EQ(run.Run(), 1);
  for (const auto& [box, answer] : run.platform->boxes()) result.told.push_back(box.text);
  return result;
}

// The file her round lands in, as the program keeps her from one sign-in to the next while the teacher
// changes the list: "new" for a file no earlier sign-in had, "=N" for sign-in N's.
struct FileCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> files;
};

void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

class RememberedByTheProgram : public ::testing::TestWithParam<FileCase> {};

TEST_P(RememberedByTheProgram, HerFileIsHersWhateverTheListBecomes) {
  const FileCase& c = GetParam();
  TitleRun run;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("sign-in " + std::to_string(i));
    const Signed result = SignIn(run, c.steps[i]);
    ASSERT_TRUE(result.signedIn);
    files.push_back(result.file);
    const std::string& want = c.files[i];
    if (want == "new") {
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(files[j], result.file) << "sign-in " << j << "'s file";
    } else {
      EXPECT_EQ(result.file, files[std::stoul(want.substr(1))]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RememberedByTheProgram,
    ::testing::Values(
        // The list shows BEN, MIA (1), MIA (2), ZOE; the first MIA's row is then deleted (BEN, MIA, ZOE).
        FileCase{"a_child_who_leaves_hands_her_file_to_nobody",
                 {{"MIA\nBEN\nMIA\nZOE\n", "", 1}, {"", "", 2}, {"BEN\nMIA\nZOE\n", "", 1}},
                 {"new", "new", "=1"}},
        // Sorted by birthday: shown as MIA (1) and MIA (2) in the list's order each time.
        FileCase{"sorting_the_list_swaps_no_children",
                 {{"Name,Birthday\nMia,2016-05-01\nMia,2016-01-09\n", "", 0},
                  {"", "", 1},
                  {"Name,Birthday\nMia,2016-01-09\nMia,2016-05-01\n", "", 0}},
                 {"new", "new", "=1"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(RememberedByTheProgram, LettersOfSeveralRowsLightThemAndAskHerToPick) {
  TitleRun run;
  const Signed result = SignIn(run, {"2\nEMMA,EMMA.DAT,0\nEMMA,EMMA1.DAT,1\n", "EMMA"});
  EXPECT_FALSE(result.signedIn);
  ASSERT_GE(result.rowsLit.size(), 2u);
  EXPECT_TRUE(result.rowsLit[0]);
  EXPECT_TRUE(result.rowsLit[1]);
  const auto asked = std::ranges::count_if(result.told, [](const std::string& box) {
    return box.find("EMMA (1) and EMMA (2)") != std::string::npos &&
           box.find("pick your name in the list") != std::string::npos;
  });
  EXPECT_EQ(asked, 1) << "one box tells her to pick her row";
}

struct LevelCase {
  const char* name;
  Step step;
  int lit;
  int played;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelLit : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelLit, TheLevelLitIsTheLevelPlayed) {
  const LevelCase& c = GetParam();
  TitleRun run;
  const Signed result = SignIn(run, c.step);
  ASSERT_TRUE(result.signedIn);
  EXPECT_EQ(result.litBeforeOk, c.lit) << "lit once her name finds her row";
  EXPECT_EQ(result.played, c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelLit,
    ::testing::Values(
        LevelCase{"her_rows_level_lit_as_she_types", {"1\nMIA,MIA.DAT,1\n", "MIA"}, 1, 1},
        LevelCase{"the_level_she_clicks_after_is_played", {"1\nMIA,MIA.DAT,1\n", "MIA", -1, 0}, 1, 0}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
