// The teacher's row is the child, headless, as teachers keep and correct their class lists: each case is a
// list as she wrote it and the progress files in the class folder, then sign-ins (a name typed, or a row
// picked), each signing in with the file it must, the list after them, and what the boxes told.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// A file in the class folder as the program writes it: the child it names, and right answers of her own.
struct PresentFile {
  std::string file;
  std::string player;  // UTF-8; empty for a file from before files named their child
  int right = 0;
};

// One sign-in: a name typed, or the row shown at `picked` picked from the list.
struct Step {
  std::string typed;
  int picked = -1;
  // The file she signs in with: a present file's name; "new" for a file of her own no other step or file
  // has; "=N" for the file step N signed in with; empty when she is asked again (not signed in).
  std::string file;
};

struct RowsCase {
  const char* name;
  std::string list;  // the bytes of roster.txt
  std::vector<PresentFile> files;
  std::vector<Step> steps;
  // The list after the sign-ins; nullopt: as it was.
  std::optional<std::string> listAfter;
  // What a box must say, and what no box may say.
  std::vector<std::string> told;
  std::vector<std::string> untold = {"damaged", "put right", "corrected", "could not be read", "left out"};
};

struct Signed {
  bool signedIn = false;
  std::string file;
  int right = -1;
  std::vector<std::string> shown;
  std::vector<std::string> told;
};

Signed SignIn(TitleRun& run, const Step& step) {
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
                 [&result] {
                   if (TheSignInScene == nullptr) return;
                   if (RosterListBox* list = TheSignInScene->RosterList())
                     for (int i = 0; i < list->ShownRows(); ++i)
                       result.shown.emplace_back(list->Row(i)->GetText());
                 }},
                {10500, [&app, &result] {
                   result.signedIn = app.CurrentScene() != TheSignInScene;
                   if (result.signedIn && CurrentProgress != nullptr) {
                     result.file = CurrentProgress->FileName();
                     result.right = CurrentProgress->GetRight(0, 0);
                   }
                 }}};
  EXPECT_EQ(run.Run(), 1);
  for (const auto& [box, answer] : run.platform->boxes()) result.told.push_back(box.text);
  return result;
}

class ClassListRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ClassListRows, EachRowIsHerChildWithHerFile) {
  const RowsCase& c = GetParam();
  TitleRun run;
  run.WriteData("Data/roster.txt", c.list);
  std::set<std::string> present;
  for (const PresentFile& f : c.files) {
    ProgressCounters counters{};
    counters[0][0][0] = static_cast<std::int16_t>(f.right);
    run.WriteData("Data/" + f.file, FormatProgressText(counters, f.player));
    present.insert(f.file);
  }
  std::vector<std::string> signedWith;
  std::vector<std::string> told;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("sign-in " + std::to_string(i) + ": " +
                 (step.picked >= 0 ? "row " + std::to_string(step.picked) : step.typed));
    const Signed result = SignIn(run, step);
    told.insert(told.end(), result.told.begin(), result.told.end());
    signedWith.push_back(result.file);
    // No two rows of the list look alike.
    const std::set<std::string> apart(result.shown.begin(), result.shown.end());
    EXPECT_EQ(apart.size(), result.shown.size()) << "rows shown alike";
    if (step.file.empty()) {
      EXPECT_FALSE(result.signedIn) << "she is asked again and picks her row";
      continue;
    }
    ASSERT_TRUE(result.signedIn);
    if (step.file == "new") {
      EXPECT_FALSE(present.contains(result.file)) << result.file << " is another child's";
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(signedWith[j], result.file) << "step " << j << "'s file";
      EXPECT_EQ(result.right, 0);
    } else if (step.file[0] == '=') {
      EXPECT_EQ(result.file, signedWith[static_cast<std::size_t>(std::stoi(step.file.substr(1)))]);
    } else {
      EXPECT_EQ(result.file, step.file);
      for (const PresentFile& f : c.files)
        if (f.file == step.file) EXPECT_EQ(result.right, f.right) << "her rounds";
    }
  }
  // "{N}" in the list after stands for the file sign-in N was given.
  std::string after = c.listAfter.value_or(c.list);
  for (std::size_t i = 0; i < signedWith.size(); ++i)
    for (std::size_t at; (at = after.find("{" + std::to_string(i) + "}")) != std::string::npos;)
      after.replace(at, 3, signedWith[i]);
  EXPECT_EQ(ReadText(run.data.path() / "Data" / "roster.txt"), after);
  for (const std::string& text : c.told)
    EXPECT_TRUE(std::ranges::any_of(
        told, [&text](const std::string& box) { return box.find(text) != std::string::npos; }))
        << "no box says \"" << text << "\"";
  for (const std::string& box : told)
    for (const std::string& text : c.untold) EXPECT_EQ(box.find(text), std::string::npos) << box;
  EXPECT_FALSE(std::filesystem::exists(run.data.path() / "Data" / "roster.bak")) << "nothing to put right";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassListRows,
    ::testing::Values(
        // A typo put right on her row: her file and the teacher's cell stay.
        RowsCase{"a_corrected_name_keeps_her_file",
                 "2\nJOSEFINE,JOSEFIN.DAT,0\nBEN,BEN.DAT,0\n",
                 {{"JOSEFIN.DAT", "JOSEFIN", 7}, {"BEN.DAT", "BEN", 2}},
                 {{"JOSEFINE", -1, "JOSEFIN.DAT"}, {"", 1, "JOSEFIN.DAT"}}},
        // Her name in Hangul: the file her first sign-in gives her is hers at every later one.
        RowsCase{"a_child_in_another_script_keeps_one_file",
                 "2\nANNA,ANNA.DAT,0\n\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80,,0\n",
                 {{"ANNA.DAT", "ANNA", 3}},
                 {{"", 1, "new"}, {"", 1, "=0"}, {"", 1, "=0"}, {"ANNA", -1, "ANNA.DAT"}},
                 "2\nANNA,ANNA.DAT,0\n\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80,{0},0\n"},
        // ANNA's and BEN's cells swapped by mistake: each plays in the file that names her, and the list
        // stays as the teacher wrote it.
        RowsCase{"swapped_cells_mix_no_children",
                 "2\nANNA,BEN.DAT,0\nBEN,ANNA.DAT,0\n",
                 {{"ANNA.DAT", "ANNA", 3}, {"BEN.DAT", "BEN", 5}},
                 {{"ANNA", -1, "ANNA.DAT"}, {"BEN", -1, "BEN.DAT"}, {"ANNA", -1, "ANNA.DAT"}},
                 std::nullopt,
                 {"cross other rows'"}},
        // ŁUCJA and LUCJA (code page 1250): two children, each on a file of her own, both rows kept.
        RowsCase{"lucja_and_lucja_are_two_children",
                 "2\n\xA3UCJA,,0\nLUCJA,,0\n",
                 {},
                 {{"", 0, "new"}, {"", 1, "new"}, {"", 0, "=0"}, {"LUCJA", -1, ""}},
                 "2\n\xA3UCJA,{0},0\nLUCJA,{1},0\n",
                 {"shown in the sign-in list as LUCJA (1) and LUCJA (2)"}},
        RowsCase{"two_mia_rows_are_two_children",
                 "MIA\nLEO\nMIA\n",
                 {},
                 {{"", 1, "new"}, {"", 2, "new"}, {"", 1, "=0"}, {"", 2, "=1"}},
                 std::nullopt,
                 {"shown in the sign-in list as MIA (1) and MIA (2)"}},
        // ANNA SCHMIDTKE types the twelve letters she can: they are ANNA SCHMIDT's whole name too.
        RowsCase{"anna_schmidtke_never_in_anna_schmidts_file",
                 "ANNA SCHMIDT\nANNA SCHMIDTKE\n",
                 {{"ANNA_SCH.DAT", "ANNA SCHMIDT", 9}},
                 {{"ANNA SCHMIDT", -1, ""}, {"", 1, "new"}, {"", 0, "ANNA_SCH.DAT"}}},
        // Another file naming MIA, sorting before hers, never takes her rounds.
        RowsCase{"another_file_naming_mia_never_takes_her_rounds",
                 "MIA\nLEO\n",
                 {{"A.DAT", "MIA", 1}, {"MIA.DAT", "MIA", 8}, {"LEO.DAT", "LEO", 4}},
                 {{"MIA", -1, "MIA.DAT"}, {"LEO", -1, "LEO.DAT"}}},
        // One Player= line edited in the program's own list: the rows' cells stand.
        RowsCase{"an_edited_player_line_moves_no_child",
                 "2\nMIA,MIA.DAT,0\nLEO,LEO.DAT,0\n",
                 {{"MIA.DAT", "LEO", 8}, {"LEO.DAT", "LEO", 4}},
                 {{"MIA", -1, "MIA.DAT"}, {"LEO", -1, "LEO.DAT"}}},
        // A file from before whole names were kept could be either ALEXANDER's: neither gets it untold.
        RowsCase{"an_older_twelve_letter_file_is_not_given_away",
                 "ALEXANDER SCHNEIDER\nALEXANDER SCHMIDT\n",
                 {{"ALEXANDE.DAT", "ALEXANDER SC", 4}},
                 {{"", 0, "new"}, {"", 1, "new"}},
                 std::nullopt,
                 {"ALEXANDE.DAT names a child by the first letters"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
