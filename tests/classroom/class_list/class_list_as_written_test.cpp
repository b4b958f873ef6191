// Class lists as teachers' programs save them (LibreOffice Calc and Gnumeric exports in several countries'
// settings, Notepad files in code pages 1250 and 1252, UTF-8 and UTF-16): every name listed is a child, read
// in the letters the teacher wrote, and nothing else is (no heading, no row number); and the list written
// back after a new child signed in holds what the teacher wrote byte for byte, the new row after it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "datakit/editor_text.h"
#include "platform/screen/code_page.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;
using class_list_test::Shown;

struct ListedCase {
  const char* name;
  std::string file;                   // the list's bytes as the program saved them
  std::vector<std::string> children;  // in file order, as written (UTF-8)
  // What a child types (code page 1252) and the row it finds.
  std::vector<std::pair<std::string, int>> typed;
};

class EveryNameListed : public ::testing::TestWithParam<ListedCase> {};

TEST_P(EveryNameListed, IsAChildInHerOwnLettersAndNothingElseIs) {
  const ListedCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.file));
  EXPECT_EQ(result.unreadNames, std::vector<std::string>{}) << "no row could not be read";
  EXPECT_FALSE(result.Damaged());
  EXPECT_EQ(Shown(result.entries), c.children);
  // Each child is one of her own: no two rows are held as one name.
  std::set<std::string> held;
  for (const RosterEntry& entry : result.entries) held.insert(entry.name);
  EXPECT_EQ(held.size(), result.entries.size()) << "children merged";
  for (const auto& [typed, row] : c.typed) EXPECT_EQ(FindTypedName(result.entries, typed), row) << typed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryNameListed,
    ::testing::Values(
        // Notepad, UTF-8: Vietnamese letters with two marks.
        ListedCase{"vietnamese_names",
                   "L\xC3\xAA Th\xE1\xBB\x8B H\xE1\xBB\x93ng\r\nTr\xE1\xBA\xA7n B\xE1\xBA\xA3o\r\n"
                   "Ph\xE1\xBA\xA1m \xC4\x90\xE1\xBB\xA9"
                   "c\r\nNguy\xE1\xBB\x85n An\r\n",
                   {"L\xC3\xAA Th\xE1\xBB\x8B H\xE1\xBB\x93ng", "Tr\xE1\xBA\xA7n B\xE1\xBA\xA3o",
                    "Ph\xE1\xBA\xA1m \xC4\x90\xE1\xBB\xA9"
                    "c",
                    "Nguy\xE1\xBB\x85n An"},
                   {{"TRAN BAO", 1}, {"PHAM DUC", 2}, {"NGUYEN AN", 3}}},
        // Notepad, UTF-8 without file cells: Chinese, Arabic and Hebrew names.
        ListedCase{
            "chinese_arabic_and_hebrew_names",
            "\xE6\x9D\x8E\xE6\x98\x8E\n\xE7\x8E\x8B\xE8\x8A\xB3\n\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF\n"
            "\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9\n\xD7\x93\xD7\x95\xD7\x93\n\xD7\xA9\xD7\xA8\xD7\x94\n",
            {"\xE6\x9D\x8E\xE6\x98\x8E", "\xE7\x8E\x8B\xE8\x8A\xB3", "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF",
             "\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9", "\xD7\x93\xD7\x95\xD7\x93",
             "\xD7\xA9\xD7\xA8\xD7\x94"},
            {{"LI MING", 0}, {"WANGFANG", 1}, {"MHMD", 2}, {"FATMT", 3}, {"DWD", 4}}},
        // LibreOffice Calc, German settings: a numbered list with a birthday column.
        ListedCase{"numbered_list_with_its_heading",
                   "Nr.;Name;Geburtstag\r\n1;Anna M\xC3\xBCller;12.03.2015\r\n2;Ben Schulz;01.07.2014\r\n",
                   {"Anna M\xC3\xBCller", "Ben Schulz"},
                   {{"ANNA MULLER", 0}, {"BEN SCHULZ", 1}}},
        ListedCase{"numbered_list_without_a_heading",
                   "1;Anna\r\n2;Ben\r\n3;Carla\r\n",
                   {"Anna", "Ben", "Carla"},
                   {{"BEN", 1}}},
        // Headings the reader had no word for.
        ListedCase{"student_name_heading",
                   "Student Name,Birthday\nAnna,2015-03-01\nBen,2014-11-30\n",
                   {"Anna", "Ben"},
                   {}},
        ListedCase{"french_heading",
                   "\xC3\x89l\xC3\xA8ve;Date de naissance\nLou;01/03/2015\nNo\xC3\xA9mie;30/11/2014\n",
                   {"Lou", "No\xC3\xA9mie"},
                   {{"NOEMIE", 1}}},
        ListedCase{
            "nachname_heading", "Nachname\r\nM\xC3\xBCller\r\nSchulz\r\n", {"M\xC3\xBCller", "Schulz"}, {}},
        // Surname first, in two columns: two children sharing a surname are two.
        ListedCase{"surname_and_first_name_under_their_heading",
                   "Nachname;Vorname\r\nM\xC3\xBCller;Anna\r\nM\xC3\xBCller;Ben\r\n",
                   {"M\xC3\xBCller Anna", "M\xC3\xBCller Ben"},
                   {{"MULLER ANNA", 0}, {"MULLER BEN", 1}}},
        ListedCase{"surname_and_first_name_without_a_heading",
                   "Schulz;Carla\nM\xC3\xBCller;Anna\nM\xC3\xBCller;Ben\n",
                   {"Schulz Carla", "M\xC3\xBCller Anna", "M\xC3\xBCller Ben"},
                   {{"MULLER BEN", 2}}},
        // Notepad's "ANSI" on a Polish computer: code page 1250 (Ł A3, ś 9C, ę EA, ł B3, Ś 8C).
        ListedCase{"polish_notepad_in_code_page_1250",
                   "\xA3ucja\r\n\x8Cwi\xEAtos\xB3\x61w\r\nMicha\xB3\r\n",
                   {"\xC5\x81ucja", "\xC5\x9Awi\xC4\x99tos\xC5\x82\x61w", "Micha\xC5\x82"},
                   {{"LUCJA", 0}, {"MICHAL", 2}}},
        // LibreOffice's Central European export of a Czech class, first name and surname under their
        // heading (é E9, ř F8, í ED, á E1, ů F9, ž 9E).
        ListedCase{
            "czech_export_in_code_page_1250",
            "Jm\xE9no;P\xF8\xEDjmen\xED\r\nJi\xF8\xED;Dvo\xF8\xE1k\r\nR\xF9\x9E\x65na;Nov\xE1kov\xE1\r\n",
            {"Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k", "R\xC5\xAF\xC5\xBE\x65na Nov\xC3\xA1kov\xC3\xA1"},
            {{"JIRI DVORAK", 0}}},
        // Western names in code page 1252 stay so.
        ListedCase{"western_notepad_in_code_page_1252",
                   "Jos\xE9\r\nBj\xF8rn\r\nFran\xE7oise\r\nZo\xEB\r\n",
                   {"Jos\xC3\xA9", "Bj\xC3\xB8rn", "Fran\xC3\xA7oise", "Zo\xC3\xAB"},
                   {{"BJORN", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A code page 1250 list is written back in it: JIRI typed is Jiří, and the list gains no second child.
TEST(EveryNameListed, ACodePage1250ListKeepsItsLettersWhenItIsWrittenWhole) {
  const std::string list = "2\r\nJi\xF8\xED,JIRI.DAT,1\r\n\xA3ucja,LUCJA.DAT,0\r\n";
  const RosterReadResult result = ParseRosterText(Bytes(list));
  ASSERT_EQ(result.entries.size(), 2u);
  EXPECT_EQ(FindTypedName(result.entries, "JIRI"), 0);
  std::vector<RosterEntry> rows = result.entries;
  rows.push_back({"DORA", "DORA.DAT", 2});
  EXPECT_EQ(WriteBackRosterText(Bytes(list), rows, result.unreadLines, result.form),
            "3\r\nJi\xF8\xED,JIRI.DAT,1\r\n\xA3ucja,LUCJA.DAT,0\r\nDORA,DORA.DAT,2\r\n");
}

struct WrittenCase {
  const char* name;
  std::string file;   // the teacher's list as her program saved it
  std::string added;  // the bytes after it once DORA signed in
};

class TheTeachersList : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(TheTeachersList, IsWrittenBackAsSheWroteItWithTheNewRowAtItsEnd) {
  const WrittenCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.file));
  std::vector<RosterEntry> rows = result.entries;
  // The title shows its rows sorted; that never reaches the file.
  SortRoster(rows);
  rows.push_back({"DORA", "DORA.DAT", 1});
  const std::string written = WriteBackRosterText(Bytes(c.file), rows, result.unreadLines, result.form);
  EXPECT_EQ(written, c.file + c.added);
  // Read again, the list gives the same children, and DORA after them.
  const RosterReadResult again = ParseRosterText(Bytes(written));
  std::vector<std::string> expected = Shown(result.entries);
  expected.push_back("DORA");
  EXPECT_EQ(Shown(again.entries), expected);
  EXPECT_EQ(again.unreadLines, result.unreadLines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TheTeachersList,
    ::testing::Values(
        // LibreOffice Calc, German settings: semicolons, her heading, groups parted by blank lines, blanks in
        // cells, a quoted cell, a name in other letters.
        WrittenCase{"calc_german_groups",
                    "Name;Gruppe\r\n\r\nZoe;Rot\r\n Anna "
                    ";Rot\r\n\r\n\"Ben\";Blau\r\n\xE6\x9D\x8E\xE6\x98\x8E;Blau\r\n",
                    "DORA\r\n"},
        WrittenCase{"a_first_row_of_3", "3\nAnna\nBen\nCarl\n", "DORA\n"},
        WrittenCase{"a_separator_line",
                    "sep=;\r\nName;Geburtstag\r\nZoe ;2015-03-01\r\n\r\nAnna;2014-01-02\r\n", "DORA\r\n"},
        WrittenCase{"numbered", "Nr.;Name;Geburtstag\r\n1;Zoe;12.03.2015\r\n2;Anna;01.07.2014\r\n",
                    ";DORA\r\n"},
        // Gnumeric's tab-separated export, every text quoted.
        WrittenCase{"gnumeric_tabs", "\"Name\"\t\"Notes\"\n\"Zoe\"\t\"\"\n\"Anna\"\t\"glasses\"\n", "DORA\n"},
        // The program's rows saved by a spreadsheet without their count: no line of hers changes.
        WrittenCase{"rows_without_a_count", "ZOE,ZOE.DAT,1,\r\n MIA,MIA.DAT,2\r\nBEN,,\r\n",
                    "DORA,DORA.DAT,1\r\n"},
        // Notepad, code page 1250, its last line without its end.
        WrittenCase{"code_page_1250_without_a_last_line_end", "\xA3ucja\r\nMicha\xB3", "\r\nDORA\r\n"},
        WrittenCase{"utf8_with_its_mark", "\xEF\xBB\xBFZo\xC3\xAB\nAnna\n", "DORA\n"},
        WrittenCase{"utf16_notepad", datakit::utf16_text("Zo\xC3\xAB\r\nAnna\r\n"),
                    datakit::utf16_text("DORA\r\n", false, false)},
        WrittenCase{"a_line_that_cannot_be_read", "Zoe\n#####\nAnna\n", "DORA\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's own list (a count line, then its rows) may be written as the program writes it: its count
// line says the new number.
TEST(TheTeachersList, TheProgramsOwnListHasItsCountLineUpdated) {
  const std::string list = "2\nZOE,ZOE.DAT,1\nANNA,ANNA.DAT,0\n";
  const RosterReadResult result = ParseRosterText(Bytes(list));
  std::vector<RosterEntry> rows = result.entries;
  rows.push_back({"DORA", "DORA.DAT", 1});
  EXPECT_EQ(WriteBackRosterText(Bytes(list), rows, result.unreadLines, result.form),
            "3\nZOE,ZOE.DAT,1\nANNA,ANNA.DAT,0\nDORA,DORA.DAT,1\n");
}

}  // namespace
