// Who a child is, as the class list library decides it: tables of (the list's rows, the files in the class
// folder and the child each names) -> each row's file and what the teacher is told; what a child types ->
// the row it can be and no other; the rows as the sign-in list shows them, no two alike.
#include "classroom/shell/class_list/row_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/row_texts.h"
#include "datakit/editor_text.h"
#include "platform/screen/code_page.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;

// A class folder: each file and the child it names (UTF-8; nullopt: a file from before files named their
// child).
using Folder = std::map<std::string, std::optional<std::string>>;

FolderFiles FilesOf(const Folder& folder) {
  FolderFiles files;
  for (const auto& [file, player] : folder)
    if (player) files.named.push_back({file, *player, plat::typed_text_to_cp1252(*player)});
  files.there = [folder](const std::string& file) { return folder.contains(file); };
  return files;
}

struct RowFilesCase {
  const char* name;
  std::string list;  // as the teacher wrote it (UTF-8)
  Folder folder;
  // Each row's file in the list's order; "new" for a name of its own that nothing in the folder has.
  std::vector<std::string> files;
  std::vector<std::string> crossed = {};
  std::vector<std::string> undecided = {};
};

class RowFiles : public ::testing::TestWithParam<RowFilesCase> {};

TEST_P(RowFiles, EachRowIsHerChildWithHerFile) {
  const RowFilesCase& c = GetParam();
  const RosterReadResult read = ParseRosterText(Bytes(c.list));
  EXPECT_FALSE(read.Damaged()) << "every row is read as the teacher wrote it";
  RowFileNotes notes;
  const FolderFiles folder = FilesOf(c.folder);
  const std::vector<RowFile> files = DecideRowFiles(read.entries, folder.named, folder.there, &notes);
  ASSERT_EQ(files.size(), c.files.size());
  std::set<std::string> given;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(read.entries[i].name);
    EXPECT_TRUE(given.insert(files[i].file).second) << files[i].file << " given twice";
    if (c.files[i] == "new") {
      EXPECT_TRUE(files[i].made);
      EXPECT_FALSE(c.folder.contains(files[i].file)) << files[i].file;
      EXPECT_TRUE(IsPlayerFileName(files[i].file)) << files[i].file;
    } else {
      EXPECT_FALSE(files[i].made);
      EXPECT_EQ(files[i].file, c.files[i]);
    }
  }
  EXPECT_EQ(notes.crossed, c.crossed);
  std::vector<std::string> undecided;
  for (const RosterNames::Undecided& file : notes.undecided) undecided.push_back(file.file);
  EXPECT_EQ(undecided, c.undecided);
  // The cells stay as the teacher wrote them, whichever file is hers; her name typed finds her alone,
  // unless rows are alike.
  const ListedRows listed = DecideListedRows(read.entries, folder, read.form.layout);
  for (std::size_t i = 0; i < listed.rows.size(); ++i) {
    EXPECT_EQ(listed.rows[i].listedFile, read.entries[i].file);
    const std::string& name = listed.rows[i].name;
    const auto alike = [&name](const RosterEntry& row) {
      return SameTypedLetters(row.name, PlainLetters(name));
    };
    // (Twelve letters or more may begin another name: a child picks such a row.)
    if (std::ranges::count_if(listed.rows, alike) == 1 && name.size() < RosterEntry::kMaxName)
      EXPECT_EQ(FindTypedName(listed.rows, name), static_cast<int>(i)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowFiles,
    ::testing::Values(
        // A later export gives the first name before the surname: each child keeps the file naming her.
        RowFilesCase{"name_cells_exported_in_another_order",
                     "Anna;M\xC3\xBCller;01.03.2016\nBen;Schmidt;12.07.2015\nClara;Weber;30.11.2015\n",
                     {{"MULLER_A.DAT", "M\xC3\xBCller Anna"}, {"SCHMIDT_.DAT", "Schmidt Ben"}},
                     {"MULLER_A.DAT", "SCHMIDT_.DAT", "new"}},
        // A name put right on her row (JOSEFIN to JOSEFINE, MIA to MIA S): her cell's file is hers.
        RowFilesCase{"a_corrected_name_keeps_her_cell",
                     "2\nJOSEFINE,JOSEFIN.DAT,0\nMIA S,MIA.DAT,0\n",
                     {{"JOSEFIN.DAT", "JOSEFIN"}, {"MIA.DAT", "MIA"}},
                     {"JOSEFIN.DAT", "MIA.DAT"}},
        RowFilesCase{"an_edited_player_line_moves_no_child",
                     "2\nMIA,MIA.DAT,0\nLEO,LEO.DAT,0\n",
                     {{"MIA.DAT", "LEO"}, {"LEO.DAT", "LEO"}},
                     {"MIA.DAT", "LEO.DAT"}},
        RowFilesCase{"swapped_cells",
                     "2\nANNA,BEN.DAT,0\nBEN,ANNA.DAT,0\n",
                     {{"ANNA.DAT", "ANNA"}, {"BEN.DAT", "BEN"}},
                     {"ANNA.DAT", "BEN.DAT"},
                     {"ANNA", "BEN"}},
        // One file on two rows: the child it names keeps it; else the child whose name made it; else the
        // first row. The other row takes a file as a row without a cell does.
        RowFilesCase{"one_file_on_two_rows_stays_with_the_child_it_names",
                     "2\nJAN,JONAS.DAT,0\nJONAS,JONAS.DAT,0\n",
                     {{"JONAS.DAT", "JONAS"}},
                     {"new", "JONAS.DAT"},
                     {"JAN"}},
        RowFilesCase{"one_older_file_on_two_rows_stays_with_the_name_that_made_it",
                     "2\nJAN,JONAS1.DAT,0\nJONAS,JONAS1.DAT,2\n",
                     {{"JONAS1.DAT", std::nullopt}},
                     {"new", "JONAS1.DAT"},
                     {"JAN"}},
        RowFilesCase{"one_file_on_two_rows_made_from_an_accented_name",
                     "2\nJAN,ZOE.DAT,0\nZO\xC3\x8B,ZOE.DAT,0\n",
                     {},
                     {"new", "ZOE.DAT"},
                     {"JAN"}},
        RowFilesCase{"one_file_on_three_rows_made_from_none",
                     "3\nZOE,SAME.DAT,1\nMIA,SAME.DAT,2\nBEN,SAME.DAT,0\n",
                     {},
                     {"SAME.DAT", "new", "new"},
                     {"MIA", "BEN"}},
        RowFilesCase{"the_displaced_row_takes_the_file_naming_her",
                     "2\nZOE,SAME.DAT,1\nMIA,SAME.DAT,2\n",
                     {{"SAME.DAT", "ZOE"}, {"MIA.DAT", "MIA"}},
                     {"SAME.DAT", "MIA.DAT"},
                     {"MIA"}},
        // A name in another script on another child's cell: held by her letters spelled out, she keeps the
        // file made for her at her first sign-in.
        RowFilesCase{"a_name_in_other_letters_on_another_childs_cell",
                     "JOS\xC3\x89,JOSE.DAT\n\xE6\x9D\x8E,JOSE.DAT\n",
                     {{"JOSE.DAT", "JOSE"}, {"LI.DAT", "LI"}},
                     {"JOSE.DAT", "LI.DAT"},
                     {"\x81\xE6\x9D\x8E"}},
        // Rows without cells: the file naming her whole name, the one her name gives first.
        RowFilesCase{"another_file_naming_her_comes_after_the_one_her_name_gives",
                     "MIA\nLEO\n",
                     {{"A.DAT", "MIA"}, {"MIA.DAT", "MIA"}, {"LEO.DAT", "LEO"}},
                     {"MIA.DAT", "LEO.DAT"}},
        RowFilesCase{"names_sharing_eight_letters",
                     "CHRISTOPHER\nCHRISTOPH\nANNA MARIE\nANNA MARIA\n",
                     {{"CHRISTOP.DAT", "CHRISTOPHER"},
                      {"CHRISTO1.DAT", "CHRISTOPH"},
                      {"ANNA_MAR.DAT", "ANNA MARIE"},
                      {"ANNA_MA1.DAT", "ANNA MARIA"}},
                     {"CHRISTOP.DAT", "CHRISTO1.DAT", "ANNA_MAR.DAT", "ANNA_MA1.DAT"}},
        RowFilesCase{"names_sharing_eight_letters_listed_the_other_way",
                     "ANNA MARIA\nANNA MARIE\nCHRISTOPH\nCHRISTOPHER\n",
                     {{"CHRISTOP.DAT", "CHRISTOPHER"},
                      {"CHRISTO1.DAT", "CHRISTOPH"},
                      {"ANNA_MAR.DAT", "ANNA MARIE"},
                      {"ANNA_MA1.DAT", "ANNA MARIA"}},
                     {"ANNA_MA1.DAT", "ANNA_MAR.DAT", "CHRISTO1.DAT", "CHRISTOP.DAT"}},
        // Files from before files named their child: one that two listed names could have made is neither's.
        RowFilesCase{"unnamed_files_two_names_could_have_made",
                     "CHRISTOPHER\nCHRISTOPH\n",
                     {{"CHRISTOP.DAT", std::nullopt}, {"CHRISTO1.DAT", std::nullopt}},
                     {"new", "new"}},
        RowFilesCase{"an_unnamed_file_only_her_name_gives",
                     "BEN\nANNA\n",
                     {{"BEN.DAT", std::nullopt}, {"ANNA.DAT", "ANNABELLE"}},
                     {"BEN.DAT", "new"}},
        RowFilesCase{"a_double_name_typed_as_one_word",
                     "ANNE MARIE\n",
                     {{"ANNEMARI.DAT", "ANNEMARIE"}},
                     {"ANNEMARI.DAT"}},
        RowFilesCase{"a_gap_in_the_files",
                     "ZO\nZOE\n",
                     {{"ZOE.DAT", "ZOE"}, {"ZO12.DAT", "ZO"}},
                     {"ZO12.DAT", "ZOE.DAT"}},
        // A file a row names is never another child's: ANNA SCHMIDT's file is hers, not ANNA SCHMIDTKE's.
        RowFilesCase{"a_whole_name_of_twelve_letters_is_not_a_longer_ones",
                     "ANNA SCHMIDTKE\nANNA SCHMIDT\n",
                     {{"ANNA_SCH.DAT", "ANNA SCHMIDT"}},
                     {"new", "ANNA_SCH.DAT"}},
        RowFilesCase{"a_twelve_letter_file_of_one_listed_child_is_hers",
                     "ALEXANDER SCHMIDT\nBEN\n",
                     {{"ALEXANDE.DAT", "ALEXANDER SC"}},
                     {"ALEXANDE.DAT", "new"}},
        RowFilesCase{"a_twelve_letter_file_of_two_listed_children_is_neithers",
                     "ALEXANDER SCHNEIDER\nALEXANDER SCHMIDT\n",
                     {{"ALEXANDE.DAT", "ALEXANDER SC"}},
                     {"new", "new"},
                     {},
                     {"ALEXANDE.DAT"}},
        // Rows alike are two children, each with a file of her own, taken in the list's order.
        // The same row twice (a list put together from two): two children, the second on a file of her own.
        RowFilesCase{"the_same_row_twice",
                     "2\nJOSE,JOSE.DAT,1\nJOSE,JOSE.DAT,1\n",
                     {{"JOSE.DAT", "JOSE"}},
                     {"JOSE.DAT", "new"},
                     {"JOSE"}},
        RowFilesCase{"three_zoe_rows", "ZOE\nZOE\nzoe \n", {}, {"new", "new", "new"}},
        RowFilesCase{"two_mia_rows", "MIA\nLEO\nMIA\n", {{"MIA.DAT", "MIA"}}, {"MIA.DAT", "new", "new"}},
        RowFilesCase{"two_mia_rows_again",
                     "MIA\nLEO\nMIA\n",
                     {{"MIA.DAT", "MIA"}, {"MIA1.DAT", "MIA"}, {"LEO.DAT", "LEO"}},
                     {"MIA.DAT", "LEO.DAT", "MIA1.DAT"}},
        RowFilesCase{"lucja_and_lucja",
                     "2\n\xC5\x81UCJA,,0\nLUCJA,,0\n",
                     {{"LUCJA.DAT", "LUCJA"}, {"LUCJA1.DAT", "LUCJA"}},
                     {"LUCJA.DAT", "LUCJA1.DAT"}},
        RowFilesCase{"brothers_whose_names_differ_by_a_mark",
                     "TOM M\xC3\x9CLLER\nTOM MULLER\n",
                     {{"TOM_MULL.DAT", "TOM MULLER"}},
                     {"new", "TOM_MULL.DAT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a child types finds a row only when it can be no other row's: she picks her row then.
TEST(TypedRows, LettersThatCanBeSeveralRowsFindNone) {
  struct Case {
    std::string list;
    std::string typed;
    int row;
  };
  for (const Case& c :
       {Case{"ANNA SCHMIDT\nANNA SCHMIDTKE\n", "ANNA SCHMIDT", kSeveralChildren},
        Case{"ANNA SCHMIDT\nANNA SCHMIDTKE\n", "ANNASCHMIDTK", 1},
        Case{"ANNA SCHMIDT\nBEN\n", "ANNA SCHMIDT", 0}, Case{"MIA\nLEO\nMIA\n", "MIA", kSeveralChildren},
        Case{"MIA\nLEO\nMIA\n", "LEO", 1}, Case{"\xC5\x81UCJA\nLUCJA\n", "LUCJA", kSeveralChildren},
        Case{"ZO\xC3\x8B\nZOE\n", "ZOE", kSeveralChildren},
        Case{"TOM M\xC3\x9CLLER\nTOM MULLER\n", "TOM MULLER", kSeveralChildren},
        Case{"ALEXANDER SCHMIDT\nALEXANDER SCHNEIDER\n", "ALEXANDER SC", kSeveralChildren},
        Case{"ALEXANDER SCHMIDT\nMAXIMILIANOVICH\n", "ALEXANDER SC", 0}}) {
    SCOPED_TRACE(c.list + " typed " + c.typed);
    EXPECT_EQ(FindTypedName(ParseRosterText(Bytes(c.list)).entries, c.typed), c.row);
  }
}

// A typed name never reaches a file a row holds for another child; a child the list lost finds the file
// that names her.
TEST(TypedRows, AChildNotListedNeverTakesAListedChildsFile) {
  const FolderFiles folder = FilesOf({{"ANNA_SCH.DAT", "ANNA SCHMIDT"},
                                      {"ANNA_SC1.DAT", "ANNA SCHMIDTKE"},
                                      {"MIA.DAT", "MIA"},
                                      {"A.DAT", "MIA"},
                                      {"LEO.DAT", "LEO"}});
  std::vector<RosterEntry> rows = ParseRosterText(Bytes("2\nANNA SCHMIDTKE,,0\nLEO,MIA.DAT,0\n")).entries;
  rows = DecideListedRows(rows, folder, {}).rows;
  // Twelve letters that are the whole name a free file gives and begin a listed longer name: neither child.
  EXPECT_EQ(ChooseRow(rows, {std::nullopt, "ANNA SCHMIDT"}, folder).row, -1);
  EXPECT_EQ(ChooseRow(rows, {0, "ANNA SCHMIDT"}, folder).row, 0) << "she picks her row";
  // MIA.DAT is LEO's row's: the other file naming MIA is hers.
  const ChosenRow mia = ChooseRow(rows, {std::nullopt, "MIA"}, folder);
  ASSERT_GE(mia.row, 0);
  EXPECT_EQ(rows[static_cast<std::size_t>(mia.row)].file, "A.DAT");
  EXPECT_FALSE(mia.newChild);
  const ChosenRow zoe = ChooseRow(rows, {std::nullopt, "ZOE"}, folder);
  ASSERT_GE(zoe.row, 0);
  EXPECT_TRUE(zoe.newChild);
  EXPECT_EQ(rows.back().file, "ZOE.DAT");
  EXPECT_EQ(rows.back().listedLine, "") << "a new row goes at the list's end";
}

// The sign-in list tells every row from the others: rows alike by number, long names by their ends.
TEST(ShownRows, NoTwoRowsLookAlike) {
  const std::vector<RosterEntry> rows =
      ParseRosterText(Bytes("2\n\xC5\x81UCJA,,0\nLUCJA,,0\nMIA\nBEN\nMIA\n")).entries;
  std::vector<RosterNames::Alike> alike;
  EXPECT_EQ(RowNames(rows, &alike),
            (std::vector<std::string>{"LUCJA (1)", "LUCJA (2)", "MIA (1)", "BEN", "MIA (2)"}));
  ASSERT_EQ(alike.size(), 2u);
  EXPECT_EQ(alike[0].shown, (std::vector<std::string>{"LUCJA (1)", "LUCJA (2)"}));
  EXPECT_EQ(alike[1].listed, (std::vector<std::string>{"MIA", "MIA"}));
  // Each letter is one unit wide here; a row holds 16.
  const auto fits = [](const std::string& text) { return text.size() <= 16; };
  EXPECT_EQ(
      FitRowNames(
          {"MARIE-SOPHIE VON HOHENBERG", "MARIE-SOPHIE VON HOHENSTEIN", "BEN", "CHRISTOPHER LONGNAME"}, fits),
      (std::vector<std::string>{"MARIE-\x85HOHENBERG", "MARIE\x85HOHENSTEIN", "BEN", "CHRISTOPHER LON\x85"}));
  // Names alike to their last word keep as many words as tell them apart.
  EXPECT_EQ(FitRowNames({"MARIA ANNA VON BERG", "MARIA ANNA VAN BERG"},
                        [](const std::string& text) { return text.size() <= 12; }),
            (std::vector<std::string>{"MAR\x85VON BERG", "MAR\x85VAN BERG"}));
}

}  // namespace
