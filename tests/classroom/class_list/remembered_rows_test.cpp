// Who a child is is remembered, not guessed again: tables of sign-ins over a school year (the list as the
// teacher saved it before each, and who signs in: a row picked, or a name typed) -> the file her round lands
// in, and what the teacher is told. Each sign-in is made as the sign-in scene makes it with the class list
// library: the list read, each row's file decided, her row chosen, a new file claimed, and her round saved
// in her file, which remembers her row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/progress_file_text.h"
#include "classroom/shell/class_list/remembered/row_file_claim.h"
#include "datakit/temp_dir.h"
#include "platform/files/files.h"
#include "platform/screen/code_page.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;

struct Step {
  std::string list;  // the list as the teacher saved it before this sign-in; empty: as it was
  int picked = -1;   // the row picked, in the list's order; else `typed`
  std::string typed;
  // The file her round lands in: a name; "new" for a file no earlier step had; "=N" for step N's.
  std::string file;
};

struct Signed {
  std::string file;
  RowFileNotes notes;
};

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = plat::read_file(path.string());
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// One sign-in, and her round saved.
Signed SignInOnce(const std::filesystem::path& folder, const Step& step) {
  const std::string listPath = (folder / "roster.txt").string();
  const std::string bytes = ReadText(listPath);
  const RosterReadResult read = ParseRosterText(Bytes(bytes));
  const FolderFiles files = ReadFolderFiles(folder.string());
  ListedRows listed = DecideListedRows(read.entries, files, read.form.layout);
  std::vector<RosterEntry>& rows = listed.rows;
  const ChosenRow chosen = ChooseRow(
      rows, {step.picked >= 0 ? std::optional<std::size_t>(step.picked) : std::nullopt, step.typed}, files);
  if (chosen.row < 0) return {"", listed.notes};
  const std::size_t index = static_cast<std::size_t>(chosen.row);
  RosterEntry& row = rows[index];
  const RowCellsForm form{read.form.layout.separator, read.form.layout.fileColumn};
  const std::string player = plat::cp1252_to_utf8(row.name);
  if (!files.there(row.file)) {
    const ClaimedFile claimed = ClaimNewFile(
        folder.string(), row.file, row.name, RememberRow(rows, index, form),
        [&](const std::string&) {
          return FormatProgressText({}, player, {}, FormatRememberedRow(RememberRow(rows, index, form)));
        },
        [&](const std::string& file) { return RowHoldsFile(rows, file); });
    row.file = claimed.file;
  }
  // A new row is written at the list's end, in the list's own form.
  if (row.listedLine.empty())
    plat::write_file_atomic(listPath, WriteBackRosterText(Bytes(bytes), rows, read.unreadLines, read.form));
  // Her round, saved: one right answer more, and her row remembered.
  const std::string path = (folder / row.file).string();
  const std::string text = ReadText(path);
  ProgressCounters counters{};
  ParseProgressText(Bytes(text), counters);
  ++counters[0][0][0];
  plat::write_file_atomic(
      path, FormatProgressText(counters, player, {}, FormatRememberedRow(RememberRow(rows, index, form))));
  return {row.file, listed.notes};
}

struct RememberedCase {
  const char* name;
  std::vector<Step> steps;
  // The list after the sign-ins; nullopt: the last list saved.
  std::optional<std::string> listAfter = std::nullopt;
  // The rows any reading told as told apart by the list's order alone, as shown.
  std::vector<std::string> byOrder = {};
};

void PrintTo(const RememberedCase& c, std::ostream* out) {
  *out << c.name;
}

class RememberedRows : public ::testing::TestWithParam<RememberedCase> {};

TEST_P(RememberedRows, HerRoundLandsInHerFile) {
  const RememberedCase& c = GetParam();
  const datakit::TempDir folder;
  std::vector<std::string> files;
  std::string list;
  std::vector<std::string> byOrder;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("sign-in " + std::to_string(i) + ": " +
                 (step.picked >= 0 ? "row " + std::to_string(step.picked) : step.typed));
    if (!step.list.empty()) {
      list = step.list;
      folder.write("roster.txt", list);
    }
    const Signed result = SignInOnce(folder.path(), step);
    for (const RosterNames::ByOrder& row : result.notes.byOrder) byOrder.push_back(row.shown);
    files.push_back(result.file);
    ASSERT_FALSE(result.file.empty()) << "she is signed in";
    if (step.file == "new") {
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(files[j], result.file) << "sign-in " << j << "'s file";
    } else if (step.file[0] == '=') {
      EXPECT_EQ(result.file, files[std::stoul(step.file.substr(1))]);
    } else {
      EXPECT_EQ(result.file, step.file);
    }
  }
  // Every round is in the file it landed in: none lost, none in another child's file.
  for (const std::string& file : std::set<std::string>(files.begin(), files.end())) {
    ProgressCounters counters{};
    ParseProgressText(Bytes(ReadText(folder.path() / file)), counters);
    EXPECT_EQ(counters[0][0][0], std::ranges::count(files, file)) << file;
  }
  EXPECT_EQ(ReadText(folder.path() / "roster.txt"), c.listAfter.value_or(list));
  EXPECT_EQ(byOrder, c.byOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RememberedRows,
    ::testing::Values(
        // Two children of one name, whichever plays first, each in her own file.
        RememberedCase{
            "rows_alike_each_keep_a_file",
            {{"MIA\nBEN\nMIA\n", 2, "", "new"}, {"", 0, "", "new"}, {"", 2, "", "=0"}, {"", 0, "", "=1"}}},
        // The first MIA leaves: the MIA who stays keeps her own file; the departed child's goes to nobody
        // (its one round stays as it was).
        RememberedCase{"a_child_who_leaves_hands_her_file_to_nobody",
                       {{"MIA\nBEN\nMIA\nZOE\n", 0, "", "new"},
                        {"", 2, "", "new"},
                        {"BEN\nMIA\nZOE\n", 1, "", "=1"},
                        {"", 1, "", "=1"}}},
        // Sorted by birthday: each MIA keeps hers.
        RememberedCase{"sorting_the_list_swaps_no_children",
                       {{"Name,Birthday\nMia,2016-05-01\nBen,2016-02-01\nMia,2016-01-09\n", 0, "", "new"},
                        {"", 2, "", "new"},
                        {"Name,Birthday\nMia,2016-01-09\nBen,2016-02-01\nMia,2016-05-01\n", 0, "", "=1"},
                        {"", 2, "", "=0"}}},
        // Re-exported with its columns in another order: the same children.
        RememberedCase{
            "a_reexport_in_another_column_order_keeps_every_file",
            {{"Surname;First name;Birthday\nMuller;Zoe;2016-01-01\nBerg;Anna;2016-02-02\n", 0, "", "new"},
             {"", 1, "", "new"},
             {"Birthday;First name;Surname\n2016-01-01;Zoe;Muller\n2016-02-02;Anna;Berg\n", 0, "", "=0"},
             {"", 1, "", "=1"}}},
        // Two classes' lists merged, both rows naming A.DAT: ALEX plays in a file of her own, and keeps it
        // when ANNA leaves.
        RememberedCase{"merged_lists_keep_each_child_in_her_file",
                       {{"2\nANNA,A.DAT,0\nALEX,A.DAT,0\n", 0, "", "A.DAT"},
                        {"", 1, "", "new"},
                        {"1\nALEX,A.DAT,0\n", 0, "", "=1"}}},
        // TOM's row dropped by the teacher's editor: he types his name, plays in his file, and his row is
        // back at the list's end for him to pick.
        RememberedCase{
            "a_child_not_listed_gets_her_row_back",
            {{"Name\nTom\nAnna\n", 0, "", "new"}, {"Name\nAnna\nBen\n", -1, "TOM", "=0"}, {"", 2, "", "=0"}},
            "Name\nAnna\nBen\nTOM\n"},
        // Two MIA whose rows around them both changed: only the list's order tells them apart, and the
        // teacher is told so.
        RememberedCase{"only_the_order_decides_and_is_told",
                       {{"BEN\nMIA\nZOE\nMIA\nLEO\n", 1, "", "new"},
                        {"", 3, "", "new"},
                        {"MIA\nMIA\n", 0, "", "=0"},
                        {"", 1, "", "=1"}},
                       std::nullopt,
                       {"MIA", "MIA"}}),
    [](const ::testing::TestParamInfo<RememberedCase>& info) { return std::string(info.param.name); });

// Two MIA rows picked at once on two computers: each in a file of her own, ten times over.
TEST(RememberedRows, RowsAlikePickedAtOnceOnTwoComputersEachGetHerFile) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const datakit::TempDir folder;
    folder.write("roster.txt", "MIA\nBEN\nMIA\n");
    std::string first;
    std::string second;
    std::latch start(2);
    std::thread one([&] {
      start.arrive_and_wait();
      first = SignInOnce(folder.path(), {"", round % 2 == 0 ? 0 : 2, "", ""}).file;
    });
    std::thread two([&] {
      start.arrive_and_wait();
      second = SignInOnce(folder.path(), {"", round % 2 == 0 ? 2 : 0, "", ""}).file;
    });
    one.join();
    two.join();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "one file for two children";
    // And each is hers at her next sign-in, on either computer.
    EXPECT_EQ(SignInOnce(folder.path(), {"", round % 2 == 0 ? 0 : 2, "", ""}).file, first);
    EXPECT_EQ(SignInOnce(folder.path(), {"", round % 2 == 0 ? 2 : 0, "", ""}).file, second);
  }
}

}  // namespace
