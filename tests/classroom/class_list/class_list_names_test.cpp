// Class lists as teachers write and re-export them, read by the roster reader: names with marks, long names
// and names in Cyrillic or Greek letters are children, found by what a child types; a spreadsheet's padded
// count line, heading row, quoted cells and other separators are read as it meant them and written back so;
// and a child listed without a file finds the file that names her, never another child's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classroom/shell/class_list/listed_rows.h"
#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/row_texts.h"
#include "classroom/shell/progress/player_progress.h"
#include "datakit/editor_text.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;

struct NameCase {
  const char* name;
  std::string row;                 // the row as the teacher wrote it (UTF-8)
  std::string held;                // the name the program holds (code page 1252)
  std::vector<std::string> typed;  // what a child may type to find her
  const char* listed = nullptr;    // the name as written, where its cell quotes it
};

class NamesAsWritten : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesAsWritten, EveryRowIsAChildFoundByWhatSheTypesAndKeptAsWritten) {
  const NameCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes("BEN\n" + c.row + "\n"));
  EXPECT_TRUE(result.unreadLines.empty());
  EXPECT_FALSE(result.Damaged());
  ASSERT_EQ(result.entries.size(), 2u);
  const RosterEntry& entry = result.entries[1];
  EXPECT_EQ(entry.name, c.held);
  EXPECT_NE(entry.name.back(), ' ');
  EXPECT_EQ(entry.listedName.empty() ? entry.name : entry.listedName, c.listed ? c.listed : c.row)
      << "kept in her own letters";
  for (const std::string& typed : c.typed) EXPECT_EQ(FindTypedName(result.entries, typed), 1) << typed;
  EXPECT_EQ(FormatRosterText(result.entries, result.unreadLines, result.form), "BEN\n" + c.row + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamesAsWritten,
    ::testing::Values(
        NameCase{"apostrophe", "D'ANDRE", "DANDRE", {"DANDRE"}},
        NameCase{"typographic_apostrophe", "O\xE2\x80\x99NEILL", "ONEILL", {"ONEILL"}},
        NameCase{"hyphen", "ANNE-MARIE", "ANNE MARIE", {"ANNE MARIE", "ANNEMARIE"}},
        // A long name is held whole, and found by the twelve letters a child types of it.
        NameCase{"longer_than_twelve_letters", "MAXIMILIANOVICH", "MAXIMILIANOVICH", {"MAXIMILIANOV"}},
        NameCase{"long_cut_at_a_blank",
                 "ANNABEL LEE ROSE",
                 "ANNABEL LEE ROSE",
                 {"ANNABEL LEE", "ANNABELLEE", "ANNABELLEERO"}},
        NameCase{"cyrillic", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "IVAN", {"IVAN"}},
        NameCase{"cyrillic_letters_of_two", "\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F", "ZENA", {"ZENA"}},
        // Letters of other scripts are typed as ICU spells them: the soft sign is no letter.
        NameCase{"cyrillic_soft_sign", "\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0", "OLGA", {"OLGA"}},
        NameCase{"chinese", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "WANG XIAO MING", {"WANGXIAOMING"}},
        NameCase{"turkish_dotless_i", "I\xC5\x9F\xC4\xB1l", "ISIL", {"ISIL"}},
        // What no keyboard types is no letter of the name: an emoji parts its words, quotes are left out.
        NameCase{"emoji", "Mia \xF0\x9F\x8C\x9F Rose", "MIA ROSE", {"MIA ROSE", "MIAROSE"}},
        NameCase{"doubled_quotes",
                 "\"Zo\xC3\xAB \"\"Zizi\"\" O'Brien\"",
                 "ZO\xCB ZIZI OBRIEN",
                 {"ZOE ZIZI OBR"},
                 "Zo\xC3\xAB \"Zizi\" O'Brien"},
        NameCase{"greek", "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82", "NIKOS", {"NIKOS"}},
        NameCase{"small_letters", "Anna", "ANNA", {"ANNA"}},
        NameCase{"accent", "Jos\xC3\xA9", "JOS\xC9", {"JOSE", "JOS\xC9"}},
        // A combining mark after a blank leaves no blank at the name's end.
        NameCase{"blank_before_a_combining_mark", "ABCD \xCD\x84", "ABCD", {"ABCD"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
  const char* name;
  std::string read;
  std::vector<std::string> names;  // the children, in file order
  std::string written;             // the list after DORA signed in
};

class SpreadsheetForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SpreadsheetForms, ReadAsTheSpreadsheetMeantAndWrittenBackInItsForm) {
  const FormCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.read));
  std::vector<std::string> names;
  for (const RosterEntry& entry : result.entries) names.push_back(entry.name);
  EXPECT_EQ(names, c.names);
  EXPECT_TRUE(result.unreadLines.empty());
  EXPECT_FALSE(result.Damaged()) << "nothing to put right, no copy kept";
  std::vector<RosterEntry> rows = result.entries;
  rows.push_back({"DORA", "DORA.DAT", 0});
  EXPECT_EQ(FormatRosterText(rows, result.unreadLines, result.form), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpreadsheetForms,
    ::testing::Values(
        // The program's own list, opened and saved by a spreadsheet: the count padded, a blank line first.
        FormCase{"padded_count_line",
                 "\r\n2,,,,\r\nANNA,ANNA.DAT,1,,\r\nBEN,BEN.DAT,0,,\r\n",
                 {"ANNA", "BEN"},
                 "3,,,,\r\nANNA,ANNA.DAT,1,,\r\nBEN,BEN.DAT,0,,\r\nDORA,DORA.DAT,0\r\n"},
        FormCase{"heading_a_quoted_cell_and_birthdays",
                 "Name,Birthday\r\n\"M\xC3\x9CLLER, ANNA\",2015-03-01\r\nBen,2014-11-30\r\n",
                 {"M\xDCLLER ANNA", "BEN"},
                 "Name,Birthday\r\n\"M\xC3\x9CLLER, ANNA\",2015-03-01\r\nBen,2014-11-30\r\nDORA\r\n"},
        FormCase{"tabs",
                 "Name\tBirthday\nAnna\t2015-03-01\nBen\t2014-11-30\n",
                 {"ANNA", "BEN"},
                 "Name\tBirthday\nAnna\t2015-03-01\nBen\t2014-11-30\nDORA\n"},
        FormCase{"semicolons_with_files",
                 "2;;\nANNA;ANNA.DAT;1\nBEN;BEN.DAT;0\n",
                 {"ANNA", "BEN"},
                 "3;;\nANNA;ANNA.DAT;1\nBEN;BEN.DAT;0\nDORA;DORA.DAT;0\n"},
        FormCase{"semicolons_and_a_quoted_cell",
                 "Name;Note\n\"O'NEILL; SEAN\";x\n",
                 {"ONEILL SEAN"},
                 "Name;Note\n\"O'NEILL; SEAN\";x\nDORA\n"},
        FormCase{"names_only_in_small_letters", "Anna\nBen\n", {"ANNA", "BEN"}, "Anna\nBen\nDORA\n"},
        // A spreadsheet's own line naming the separator.
        FormCase{"a_separator_line",
                 "sep=;\nANNA;ANNA.DAT;1\n",
                 {"ANNA"},
                 "sep=;\n2\nANNA;ANNA.DAT;1\nDORA;DORA.DAT;0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names that share their first twelve letters are two children; what a child types of both finds neither.
TEST(WholeNames, NamesSharingTheirFirstTwelveLettersAreTwoChildren) {
  const RosterReadResult result =
      ParseRosterText(Bytes("ALEXANDER SCHMIDT\nALEXANDER SCHNEIDER\nMAXIMILIANOVICH\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  std::vector<RosterNames::Alike> alike;
  RowNames(result.entries, &alike);
  EXPECT_TRUE(alike.empty()) << "no two rows alike";
  EXPECT_EQ(FindTypedName(result.entries, "ALEXANDER SC"), kSeveralChildren);
  EXPECT_EQ(FindTypedName(result.entries, "ALEXANDERSCH"), kSeveralChildren);
  EXPECT_EQ(FindTypedName(result.entries, "ALEXANDER SCHNEIDER"), 1);
  EXPECT_EQ(FindTypedName(result.entries, "MAXIMILIANOV"), 2);
}

// A child who typed digits is on the list the program wrote; a number alone is no child.
TEST(WholeNames, AChildNamedByDigitsIsReadWithHerFile) {
  const RosterReadResult result = ParseRosterText(Bytes("2\n3,3.DAT,0\n19\n"));
  ASSERT_EQ(result.entries.size(), 1u);
  EXPECT_EQ(result.entries[0].name, "3");
  EXPECT_EQ(result.entries[0].file, "3.DAT");
  EXPECT_EQ(result.unreadLines, std::vector<std::string>{"19"});
}

// A name in other letters is held by the file its row names; where that file is another child's (the one it
// was made from), the row gets a file of its own and is held by it, so that what the other child types finds
// her; and the list is written back as the teacher wrote it, in its own encoding.
TEST(WholeNames, ARowNamingAnotherChildsFileIsGivenItsOwn) {
  const std::string list = "JOS\xC3\x89,JOSE.DAT\n\xE6\x9D\x8E,JOSE.DAT\n";
  for (const std::string& bytes : {list, datakit::utf16_text(list, false, false)}) {
    const RosterReadResult result = ParseRosterText(Bytes(bytes));
    ASSERT_EQ(result.entries.size(), 2u);
    const ListedRows listed = DecideListedRows(result.entries, FolderFiles{}, result.form.layout);
    EXPECT_EQ(listed.rows[0].file, "JOSE.DAT");
    EXPECT_EQ(FindTypedName(listed.rows, "JOSE"), 0);
    const RosterEntry& li = listed.rows[1];
    EXPECT_EQ(li.listedName, "\xE6\x9D\x8E");
    EXPECT_TRUE(IsPlayerFileName(li.file));
    EXPECT_NE(li.file, "JOSE.DAT");
    EXPECT_EQ(FindTypedName(listed.rows, li.name), 1);
    EXPECT_EQ(listed.notes.crossed, std::vector<std::string>{"\x81\xE6\x9D\x8E"});
    const std::string written =
        WriteBackRosterText(Bytes(bytes), listed.rows, result.unreadLines, result.form);
    EXPECT_EQ(written, bytes);
  }
}

// A progress file names its child after its counters, where readers of the counters never look.
TEST(ProgressFilePlayers, TheNameAfterTheCountersReadsBackAndChangesNoCounter) {
  ProgressCounters cells{};
  cells[5][2][3] = 9;
  const std::string text = FormatProgressText(cells, "ANNA MARIE");
  ProgressCounters back{};
  EXPECT_EQ(ParseProgressText(Bytes(text), back), ProgressReadResult::kComplete);
  EXPECT_EQ(back, cells);
  EXPECT_EQ(ProgressFilePlayer(Bytes(text)), std::optional<std::string>("ANNA MARIE"));
  EXPECT_EQ(ProgressFilePlayer(Bytes(FormatProgressText(cells))), std::nullopt);
  EXPECT_EQ(ProgressFilePlayer(Bytes(text.substr(0, 30))), std::nullopt);
  // A name in other letters takes two bytes a letter: more than a counter line may hold, read whole.
  const std::string greek = "ΑΛΕΞΑΝΔΡΟΣ ΠΑΠΑΔΟΠΟΥΛΟΣ-ΚΩΝΣΤΑΝΤΙΝΙΔΗΣ";
  EXPECT_EQ(ProgressFilePlayer(Bytes(FormatProgressText(cells, greek))), std::optional<std::string>(greek));
}

}  // namespace
