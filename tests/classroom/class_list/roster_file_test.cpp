// The roster file and the names around it: progress file names made from a name and the files already there,
// the roster read line by line (a damaged line costs that line only) and what the teacher is told was kept of
// a damaged one, the characters a name may hold, and the form of file names the roster may name.
#include "classroom/shell/class_list/roster_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classroom/shell/app/save_problem_text.h"
#include "datakit/classroom/classroom_records.h"
#include "datakit/editor_text.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;

struct FileNameCase {
  const char* name;
  const char* typed;
  std::set<std::string> existing;
  const char* expected;
};

class PlayerFileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(PlayerFileNames, FromTheNameAndTheFilesAlreadyThere) {
  const FileNameCase& c = GetParam();
  const std::string made = MakePlayerFileName(
      c.typed, [&c](const std::string& candidate) { return c.existing.count(candidate) == 1; });
  EXPECT_EQ(made, c.expected);
  if (!made.empty()) {
    EXPECT_TRUE(IsPlayerFileName(made)) << made;
  }
}

std::set<std::string> Taken(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerFileNames,
    ::testing::Values(
        FileNameCase{"free", "ABCD", {}, "ABCD.DAT"},
        FileNameCase{"blanks_become_underscores", "ABCD EFG", {}, "ABCD_EFG.DAT"},
        FileNameCase{"eight_characters_of_a_long_name", "ABCDEFGHIJKL", {}, "ABCDEFGH.DAT"},
        FileNameCase{"first_clash_takes_a_digit", "ABCD", Taken({"ABCD.DAT"}), "ABCD1.DAT"},
        // The prefix comes from the last candidate, so a short stem gathers digits.
        FileNameCase{"short_stem_gathers_digits", "ABCD", Taken({"ABCD.DAT", "ABCD1.DAT", "ABCD12.DAT"}),
                     "ABCD123.DAT"},
        FileNameCase{"gathering_stops_at_eight", "ABCD",
                     Taken({"ABCD.DAT", "ABCD1.DAT", "ABCD12.DAT", "ABCD123.DAT", "ABCD1234.DAT"}),
                     "ABCD1235.DAT"},
        FileNameCase{"shared_first_eight_characters", "ABCDEFGHX", Taken({"ABCDEFGH.DAT"}), "ABCDEFG1.DAT"},
        FileNameCase{"two_digits_shorten_the_prefix", "ABCDEFGH",
                     Taken({"ABCDEFGH.DAT", "ABCDEFG1.DAT", "ABCDEFG2.DAT", "ABCDEFG3.DAT", "ABCDEFG4.DAT",
                            "ABCDEFG5.DAT", "ABCDEFG6.DAT", "ABCDEFG7.DAT", "ABCDEFG8.DAT", "ABCDEFG9.DAT"}),
                     "ABCDEF10.DAT"},
        // A name's letters with accents make a file name of plain letters.
        FileNameCase{"letters_with_accents", "J\xDCRGEN", {}, "JURGEN.DAT"},
        FileNameCase{"a_letter_of_two", "\xC6SA \xDF", {}, "AESA_SS.DAT"},
        FileNameCase{"no_name", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFileNamesBound, WhenEveryNameIsTakenNoneIsMadeAndTheSearchEnds) {
  int asked = 0;
  const std::string made = MakePlayerFileName("A", [&asked](const std::string&) {
    ++asked;
    return true;
  });
  EXPECT_EQ(made, "");
  EXPECT_LE(asked, 32768);
}

struct RosterCase {
  const char* name;
  std::string text;
  std::vector<std::string> names;  // the entries read, in file order
  bool damaged;
  std::vector<std::string> unread = {};  // lines kept as written
};

class RosterReading : public ::testing::TestWithParam<RosterCase> {};

TEST_P(RosterReading, KeepsEveryGoodLine) {
  const RosterCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.text));
  std::vector<std::string> names;
  for (const RosterEntry& entry : result.entries) {
    names.push_back(entry.name);
    EXPECT_LE(entry.level, 2) << entry.name;
    EXPECT_TRUE(entry.file.empty() || IsPlayerFileName(entry.file)) << entry.file;
  }
  EXPECT_EQ(names, c.names);
  EXPECT_EQ(result.Damaged(), c.damaged);
  EXPECT_EQ(result.unreadLines, c.unread);
  // What is kept reads back the same, the lines that could not be read with it.
  const std::string written = FormatRosterText(result.entries, result.unreadLines, result.form);
  const RosterReadResult again = ParseRosterText(Bytes(written));
  // Written whole, with its count line, a list of the program's rows is in the program's own form.
  RosterForm formAgain = again.form;
  formAgain.layout.ownForm = result.form.layout.ownForm;
  EXPECT_EQ(formAgain, result.form);
  std::vector<std::string> namesAgain;
  for (const RosterEntry& entry : again.entries) namesAgain.push_back(entry.name);
  EXPECT_EQ(namesAgain, c.names);
  EXPECT_EQ(again.unreadLines, c.unread);
}

const std::string kGood = "2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RosterReading,
    ::testing::Values(
        RosterCase{"good", kGood, {"MIA", "ABCD"}, false},
        RosterCase{"crlf", "2\r\nMIA,MIA.DAT,1\r\nABCD,ABCD.DAT,2\r\n", {"MIA", "ABCD"}, false},
        RosterCase{"last_line_without_its_end", "2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2", {"MIA", "ABCD"}, false},
        RosterCase{"a_line_that_cannot_be_read_is_kept_as_written",
                   "3\nMIA,MIA.DAT,1\nJUNK!\nABCD,ABCD.DAT,2\n",
                   {"MIA", "ABCD"},
                   false,
                   {"JUNK!"}},
        // A line giving only a name, or a name and a file, is a child added by hand.
        RosterCase{"a_name_alone", "2\nMIA,MIA.DAT,1\nLUKAS\n", {"MIA", "LUKAS"}, false},
        RosterCase{"a_name_and_a_file", "2\nMIA,MIA.DAT\nZOE , ZOE.DAT\n", {"MIA", "ZOE"}, false},
        // Rows alike are two children: every row the teacher wrote is read.
        RosterCase{"a_name_alone_twice", "2\nMIA,MIA.DAT,1\nMIA\n", {"MIA", "MIA"}, false},
        // As editors write it: a byte order mark, and letters in UTF-8 or in code page 1252.
        RosterCase{"a_byte_order_mark",
                   "\xEF\xBB\xBF"
                   "2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n",
                   {"MIA", "ABCD"},
                   false},
        RosterCase{"utf8_letters",
                   "3\nZO\xC3\x8B,ZOE.DAT,0\nJ\xC3\x9CRGEN,JURGEN.DAT,0\nMIA,MIA.DAT,1\n",
                   {"ZO\xCB", "J\xDCRGEN", "MIA"},
                   false},
        RosterCase{"code_page_letters",
                   "2\nZO\xCB,ZOE.DAT,0\nJ\xDCRGEN,JURGEN.DAT,0\n",
                   {"ZO\xCB", "J\xDCRGEN"},
                   false},
        // A name in letters the program's names cannot hold is known by what a child can type of it: a
        // Latin letter by its plain letter, a name in another script by its file's name.
        RosterCase{
            "a_name_in_another_script", "2\n\xE6\x9D\x8E,LI.DAT,0\nMIA,MIA.DAT,1\n", {"LI", "MIA"}, false},
        RosterCase{
            "latin_letters_the_code_page_lacks",
            "3\n\xC5\x81UCJA,LUCJA.DAT,1\n\xC4\xB0PEK,IPEK.DAT,0\n\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97,"
            "ELENI.DAT,2\n",
            {"LUCJA", "IPEK", "ELENE"},
            false},
        // An accent stored after its letter, as some editors write É.
        RosterCase{"an_accent_after_its_letter", "1\nJOSE\xCC\x81,JOSE.DAT,1\n", {"JOSE"}, false},
        RosterCase{"a_cyrillic_name_without_a_file",
                   "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D\nMIA\n",
                   {"IVAN", "MIA"},
                   false},
        // A Chinese name without a file is a child too, held by the letters that spell her characters.
        RosterCase{
            "a_chinese_name_without_a_file", "\xE6\x9D\x8E\xE6\x98\x8E\nMIA\n", {"LI MING", "MIA"}, false},
        RosterCase{"blank_line", "3\nMIA,MIA.DAT,1\n\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, true},
        // A long name is held whole.
        RosterCase{
            "overlong_name", "2\nABCDEFGHIJKLM,X.DAT,1\nABCD,ABCD.DAT,2\n", {"ABCDEFGHIJKLM", "ABCD"}, false},
        RosterCase{"overlong_file",
                   "2\nMIA," + std::string(64, 'A') + ",1\nABCD,ABCD.DAT,2\n",
                   {"ABCD"},
                   false,
                   {"MIA," + std::string(64, 'A') + ",1"}},
        RosterCase{"control_bytes",
                   "2\nM\x01IA,MIA.DAT,1\nABCD,ABCD.DAT,2\n",
                   {"ABCD"},
                   false,
                   {"M\x01IA,MIA.DAT,1"}},
        RosterCase{
            "level_not_a_number", "2\nMIA,MIA.DAT,x\nABCD,ABCD.DAT,2\n", {"ABCD"}, false, {"MIA,MIA.DAT,x"}},
        RosterCase{
            "level_out_of_range_kept_at_0", "2\nMIA,MIA.DAT,7\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, true},
        RosterCase{"file_name_leaving_the_folder",
                   "2\nMIA,..\\..\\WIN.INI,1\nABCD,/etc/passwd,2\n",
                   {"MIA", "ABCD"},
                   true},
        RosterCase{
            "count_larger_than_the_lines", "5\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, true},
        // A teacher who adds a line by hand leaves the count as it was: every sound line is a name all the
        // same.
        RosterCase{
            "lines_past_the_count_kept", "1\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"names_after_a_count_of_none", "0\nMIA,MIA.DAT,1\n", {"MIA"}, false},
        RosterCase{"blank_lines_past_the_count", "1\nMIA,MIA.DAT,1\n\n \r\n", {"MIA"}, false},
        RosterCase{"a_line_past_the_count_that_cannot_be_read",
                   "1\nMIA,MIA.DAT,1\nJUNK!\nABCD,ABCD.DAT,2\n",
                   {"MIA", "ABCD"},
                   false,
                   {"JUNK!"}},
        // A count line that cannot be read costs no names.
        RosterCase{"negative_count", "-1\nMIA,MIA.DAT,1\n", {"MIA"}, true},
        RosterCase{"a_count_too_large", "40000\nMIA,MIA.DAT,1\n", {"MIA"}, true},
        RosterCase{"no_count_line", "", {}, true},
        // A list that does not begin with a number has no count: its first line is a line like any other.
        RosterCase{"a_first_line_that_is_a_word", "TWO\nMIA,MIA.DAT,1\n", {"TWO", "MIA"}, false},
        RosterCase{
            "a_first_line_that_is_a_letter", "X\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\n", {"X", "BEN", "MIA"}, false},
        RosterCase{"count_line_left_out", "BEN,BEN.DAT,0\nMIA,MIA.DAT,2\n", {"BEN", "MIA"}, false},
        // As a teacher starts a class: names one a line.
        RosterCase{"names_only", "ANNA\nBEN\nCARL\n", {"ANNA", "BEN", "CARL"}, false},
        // A heading row is no child, and no line that could not be read.
        RosterCase{"a_spreadsheets_header_row",
                   "Name,File,Level\nANNA,ANNA.DAT,1\nBEN,BEN.DAT,0\n",
                   {"ANNA", "BEN"},
                   false},
        RosterCase{"a_double_name_first_without_a_count",
                   "ANNE-MARIE,AM.DAT,0\nBEN\n",
                   {"ANNE MARIE", "BEN"},
                   false},
        RosterCase{"only_lines_that_cannot_be_read", "JUNK!\nMORE!\n", {}, false, {"JUNK!", "MORE!"}},
        // A blank line names nobody, among the counted ones too.
        RosterCase{
            "a_blank_line_after_the_count", "2\n\nANNA,ANNA.DAT,0\nBEN,BEN.DAT,2\n", {"ANNA", "BEN"}, false},
        // Line ends and encodings as other editors write them.
        RosterCase{"lone_cr", "3\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,0\rCARL\r", {"ZOE", "BEN", "CARL"}, false},
        RosterCase{"mixed_line_ends", "2\r\nZOE,ZOE.DAT,1\rBEN\n", {"ZOE", "BEN"}, false},
        RosterCase{"utf16le_with_its_mark",
                   datakit::utf16_text("3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN,BEN.DAT,0\r\nCARL\r\n"),
                   {"JOS\xC9", "BEN", "CARL"},
                   false},
        RosterCase{"utf16be_with_its_mark",
                   datakit::utf16_text("JOS\xC3\x89\nBEN\n\xE6\x9D\x8E,LI.DAT,0\n", true),
                   {"JOS\xC9", "BEN", "LI"},
                   false},
        RosterCase{"utf16le_without_its_mark",
                   datakit::utf16_text("2\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZOE,ZOE.DAT,0\r\n", false, false),
                   {"JOS\xC9", "ZOE"},
                   false},
        RosterCase{"utf16be_without_its_mark",
                   datakit::utf16_text("JOSE\nZO\xC3\x8B\n", true, false),
                   {"JOSE", "ZO\xCB"},
                   false},
        RosterCase{"utf32", datakit::utf32_text("1\r\nM\xC3\x9CLLER,MULLER.DAT,2\r\n"), {"M\xDCLLER"}, false},
        RosterCase{"utf32be_without_its_mark",
                   datakit::utf32_text("1\nZO\xC3\x8B,ZOE.DAT,2\n", true, false),
                   {"ZO\xCB"},
                   false},
        // A UTF-8 list to which a line was added in the code page: each line in its own letters.
        RosterCase{"utf8_with_a_line_added_in_the_code_page",
                   "\xEF\xBB\xBF"
                   "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nZO\xC3\x8B,ZOE.DAT,0\r\nM\xC3\x9CLLER,MULLER.DAT,"
                   "0\r\nREN\xC9,RENE.DAT,2\r\n",
                   {"JOS\xC9", "ZO\xCB", "M\xDCLLER", "REN\xC9"},
                   false},
        // As a spreadsheet exports its rows: empty cells at the end (an empty note column), blanks around
        // cells, a note, an empty file and level.
        RosterCase{"spreadsheet_rows",
                   "JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\n ANNA ,ANNA.DAT , 2 "
                   "\r\nBEN,,\r\nMIA,MIA.DAT,0,\"cats, dogs\"\r\n",
                   {"JOSE", "ZOE", "ANNA", "BEN", "MIA"},
                   false},
        // The same row twice is read twice (which file is whose is the rows' to decide: row_files.h).
        RosterCase{"a_row_twice", "2\nJOSE,JOSE.DAT,1\nJOSE,JOSE.DAT,1\n", {"JOSE", "JOSE"}, false},
        RosterCase{"a_line_of_code_page_bytes_without_letters",
                   "2\nZO\xCB,ZOE.DAT,0\n\x81\x8D,X.DAT,0\n",
                   {"ZO\xCB"},
                   false,
                   {"\xC2\x81\xC2\x8D,X.DAT,0"}},
        // Numbers are read as the scanning format reads them: white space before (and after) is skipped.
        RosterCase{
            "blanks_around_the_count", " 2 \nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"tab_before_the_count", "\t2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blank_before_a_level", "2\nMIA,MIA.DAT, 1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blanks_only_for_a_level", "2\nMIA,MIA.DAT,  \nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"text_after_a_level",
                   "2\nMIA,MIA.DAT,1 x\nABCD,ABCD.DAT,2\n",
                   {"ABCD"},
                   false,
                   {"MIA,MIA.DAT,1 x"}},
        // Tabs are white space to the scanning format, before a level as before the count.
        RosterCase{"tab_before_a_level", "2\nMIA,MIA.DAT,\t1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blanks_and_tabs_before_every_number",
                   " \t2\nMIA,MIA.DAT,\t 1\nABCD,ABCD.DAT, \t2\n",
                   {"MIA", "ABCD"},
                   false},
        // A control byte inside a name or a file name damages its entry.
        RosterCase{"tab_in_a_file_name",
                   "2\nMIA,MIA\t.DAT,1\nABCD,ABCD.DAT,2\n",
                   {"ABCD"},
                   false,
                   {"MIA,MIA\t.DAT,1"}},
        // Blanks after a name are not part of it, and blanks around a file name are ignored as they are
        // around a level; a name still begins with a letter or a digit.
        RosterCase{"blanks_after_names", "2\nMIA ,MIA_.DAT,0\nZOE  ,ZOE.DAT,1\n", {"MIA", "ZOE"}, false},
        RosterCase{
            "a_blank_after_twelve_letters", "1\nABCDEFGHIJKL ,ABCDEFGH.DAT,0\n", {"ABCDEFGHIJKL"}, false},
        RosterCase{
            "blanks_after_the_commas", "2\nMIA, MIA.DAT, 0\nZOE , ZOE.DAT ,1\n", {"MIA", "ZOE"}, false},
        RosterCase{"a_blank_before_a_name", "2\n MIA,MIA.DAT,0\n\tZOE,ZOE.DAT,1\n", {"MIA", "ZOE"}, false},
        RosterCase{
            "blanks_only_for_a_name", "2\n  ,X.DAT,0\nZOE,ZOE.DAT,1\n", {"ZOE"}, false, {"  ,X.DAT,0"}},
        // As an older build wrote a name typed with a blank after it: two rows of one child.
        RosterCase{
            "the_same_child_on_two_rows", "2\nMIA,MIA.DAT,0\nMIA ,MIA_.DAT,0\n", {"MIA", "MIA"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the teacher is told was kept of a damaged list holds for every kind of damage the reader meets.
struct KeptCase {
  const char* name;
  std::string text;
  const char* told;
};

class RosterDamageTold : public ::testing::TestWithParam<KeptCase> {};

TEST_P(RosterDamageTold, SaysHowManyNamesWereKept) {
  const RosterReadResult result = ParseRosterText(Bytes(GetParam().text));
  ASSERT_TRUE(result.Damaged());
  EXPECT_EQ(KeptNamesText(result.Names()), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RosterDamageTold,
    ::testing::Values(
        KeptCase{"cut_in_its_last_line", "2\nANNA,ANNA.DAT,1\nBEN,BE",
                 "All 2 names it counted could be read and are kept, 1 of them corrected (BEN)."},
        // A count that is only too high loses no names: the list is told by what it holds.
        KeptCase{"fewer_lines_than_counted", "5\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n",
                 "Its first line counts 5 names, but it holds 2.  All 2 names it holds could be read and are "
                 "kept."},
        KeptCase{"a_blank_line", "3\nMIA,MIA.DAT,1\n\nABCD,ABCD.DAT,2\n",
                 "Its first line counts 3 names, but it holds 2.  All 2 names it holds could be read and are "
                 "kept."},
        // Cut short in a line, it lost the names after it.
        KeptCase{"cut_short_in_a_line", "3\nMIA,MIA.DAT,1\nABCD,AB",
                 "2 of the 3 names it counted could be read and are kept, 1 of them corrected (ABCD)."},
        KeptCase{"a_level_put_right_past_the_count", "1\nMIA,MIA.DAT,7\nABCD,ABCD.DAT,2\n",
                 "All 2 names it holds could be read and are kept, 1 of them corrected (MIA)."},
        KeptCase{"every_line_blank", "2\n\n\n", "Its first line counts 2 names, but it holds none."},
        KeptCase{"a_second_row_and_a_level_put_right", "4\nMIA,MIA.DAT,1\nMIA\nZOE,ZOE.DAT,7\n",
                 "Its first line counts 4 names, but it holds 3.  All 3 names it holds could be read and are "
                 "kept, 1 of them corrected (ZOE)."},
        KeptCase{"levels_and_files_put_right", "3\nabc d,ABC_D.DAT,2\nMIA,../MIA.DAT,1\nZED,ZED.DAT,256\n",
                 "All 3 names it counted could be read and are kept, 2 of them corrected (MIA and ZED)."},
        // Blanks around the fields are not counted as corrections.
        KeptCase{"blanks_around_the_fields_and_a_level_put_right", "2\nMIA , MIA.DAT , 1\nZOE,ZOE.DAT,7\n",
                 "All 2 names it counted could be read and are kept, 1 of them corrected (ZOE)."},
        KeptCase{"the_one_name_put_right", "1\nMIA,MIA.DAT,7\n",
                 "Its one name could be read and is kept, corrected (MIA)."},
        KeptCase{"no_count_line", "",
                 "No names could be read from it: it does not begin with the number of names."},
        KeptCase{"negative_count", "-1\nMIA,MIA.DAT,1\n",
                 "It does not begin with the number of names.  Its one name could be read and is kept."},
        KeptCase{"a_count_too_large", "40000\nMIA,MIA.DAT,1\n",
                 "It does not begin with the number of names.  Its one name could be read and is kept."},
        // A blank line after the count is no name: the list holds what its count says.
        KeptCase{"a_blank_line_after_the_count_and_a_level_put_right",
                 "2\n\nANNA,ANNA.DAT,7\nBEN,BEN.DAT,0\n",
                 "All 2 names it counted could be read and are kept, 1 of them corrected (ANNA)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RosterReadingDetails, FieldsLevelsAndRefusedFileNames) {
  const RosterReadResult result =
      ParseRosterText(Bytes("3\nabc d,ABC_D.DAT,2\nMIA,../MIA.DAT,1\nZED,ZED.DAT,256\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].name, "ABC D");  // names are kept in upper case
  EXPECT_EQ(result.entries[0].file, "ABC_D.DAT");
  EXPECT_EQ(result.entries[0].level, 2);
  EXPECT_EQ(result.entries[1].file, "");  // refused: a new one is made at sign-in
  EXPECT_EQ(result.entries[2].level, 0);
  EXPECT_EQ(result.repairedEntries, 2);  // a name in small letters is no fault
}

TEST(RosterReadingDetails, BlanksAroundNamesAndFileNamesAreLeftOut) {
  const RosterReadResult result =
      ParseRosterText(Bytes("3\nMIA, MIA.DAT, 2\nzoe ,ZOE_.DAT,1\nANN LEE  , ANN_LEE.DAT ,0\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].name, "MIA");
  EXPECT_EQ(result.entries[0].file, "MIA.DAT");
  EXPECT_EQ(result.entries[0].level, 2);
  EXPECT_EQ(result.entries[1].name, "ZOE");
  EXPECT_EQ(result.entries[1].file, "ZOE_.DAT");
  EXPECT_EQ(result.entries[2].name, "ANN LEE");
  EXPECT_EQ(result.entries[2].file, "ANN_LEE.DAT");
  EXPECT_EQ(result.repairedEntries, 0);  // zoe is written as the teacher wrote her
  EXPECT_EQ(FormatRosterText(result.entries), "3\nMIA,MIA.DAT,2\nzoe,ZOE_.DAT,1\nANN LEE,ANN_LEE.DAT,0\n");
}

TEST(RosterReadingDetails, BlanksBeforeNumbersKeepTheirValues) {
  const RosterReadResult result =
      ParseRosterText(Bytes("  3\nMIA,MIA.DAT, 1\nZOE,ZOE.DAT, +2 \nABCD,ABCD.DAT,\t2\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].level, 1);
  EXPECT_EQ(result.entries[1].level, 2);
  EXPECT_EQ(result.entries[2].level, 2);
}

// A list can name no more children than its count line can say: the names past that are not kept, and the
// list is damaged (so the teacher is told, and its copy kept).
TEST(RosterReadingDetails, NamesBeyondTheLargestCountAreNotKept) {
  std::string text = "1\n";
  for (int i = 0; i <= 32767; ++i) text += "N" + std::to_string(i) + ",N" + std::to_string(i) + ".DAT,0\n";
  const RosterReadResult result = ParseRosterText(Bytes(text));
  EXPECT_EQ(result.entries.size(), 32767u);
  EXPECT_EQ(result.entries.back().name, "N32766");
  EXPECT_TRUE(result.Damaged());
  const std::string written = FormatRosterText(result.entries);
  EXPECT_EQ(written.substr(0, 6), "32767\n");
}

// A name listed with letters no keyboard here gives is found by its plain letters; names alike once their
// marks are left out (ZOË and ZOE) are two children, found by neither spelling: each picks her row.
TEST(TypedNames, FindTheirRowByThePlainLetters) {
  const std::vector<RosterEntry> entries = {{"ZO\xCB", "ZOE.DAT", 0},
                                            {"J\xDCRGEN", "JURGEN.DAT", 1},
                                            {"ZOE", "ZOE1.DAT", 2},
                                            {"\xC6SA", "AESA.DAT", 0}};
  EXPECT_EQ(FindTypedName(entries, "ZO\xCB"), kSeveralChildren);
  EXPECT_EQ(FindTypedName(entries, "ZOE"), kSeveralChildren);
  EXPECT_EQ(FindTypedName(entries, "JURGEN"), 1);
  EXPECT_EQ(FindTypedName(entries, "AESA"), 3);
  EXPECT_EQ(FindTypedName(entries, "JUERGEN"), -1);
  EXPECT_EQ(FindTypedName({entries.begin(), entries.begin() + 2}, "ZOE"), 0);
  // A letter typed on a keyboard that has it finds a child listed without it.
  EXPECT_EQ(FindTypedName({{"JOSE", "JOSE.DAT", 1}}, "JOS\xC9"), 0);
  EXPECT_EQ(FindTypedName({{"JOSE", "JOSE.DAT", 1}}, "JOS\xC8"), 0);
  EXPECT_EQ(FindTypedName({{"JOSE", "JOSE.DAT", 1}}, "JOSS"), -1);
}

// A name the program's names cannot hold is found by the letters a child types for it, and the row keeps the
// name as the list wrote it, and is told.
TEST(TypedNames, FindANameOfOtherLettersByWhatAChildTypes) {
  const RosterReadResult result = ParseRosterText(
      Bytes("3\n\xC5\x81UCJA,LUCJA.DAT,1\n\xC4\xB0PEK,IPEK.DAT,0\n\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(FindTypedName(result.entries, "LUCJA"), 0);
  EXPECT_EQ(FindTypedName(result.entries, "IPEK"), 1);
  EXPECT_EQ(FindTypedName(result.entries, "LIMING"), 2);
  EXPECT_EQ(FindTypedName(result.entries, "LI MING"), 2);
  EXPECT_EQ(result.entries[0].file, "LUCJA.DAT");
  EXPECT_EQ(result.entries[0].listedName, "\xC5\x81UCJA");
  EXPECT_EQ(
      RosterNotesText(result.Names()),
      "The names \x81\xC5\x81UCJA, \x81\xC4\xB0PEK and \x81\xE6\x9D\x8E\x81\xE6\x98\x8E are shown and "
      "found as LUCJA, IPEK and LI MING, in letters the program's names hold; the class list keeps them as "
      "written.");
  EXPECT_EQ(
      RosterNotesText(ParseRosterText(Bytes("\xC5\x81UCJA,LUCJA.DAT,1\n")).Names()),
      "\x81\xC5\x81UCJA is shown and found as LUCJA, in letters the program's names hold; the class list "
      "keeps the name as written.");
}

// A line that cannot be read is quoted as it stands, blanks and all, in its own letters.
TEST(RosterNotes, AnUnreadLineIsQuotedAsItStands) {
  const std::string longLine = "A" + std::string(100, '!');
  const RosterReadResult result =
      ParseRosterText(Bytes(" JO$E , JOSE.DAT,1\n\xC5\x81+A\nJO\tSE\n" + longLine + "\n"));
  EXPECT_EQ(result.unreadNames, (std::vector<std::string>{" JO$E , JOSE.DAT,1", "\x81\xC5\x81+A", "JO SE",
                                                          longLine.substr(0, 80) + "..."}));
  EXPECT_EQ(result.unreadLines,
            (std::vector<std::string>{" JO$E , JOSE.DAT,1", "\xC5\x81+A", "JO\tSE", longLine}));
}

// The teacher's own list, written back as she wrote it, is never told as put right: rows alike are each a
// child of their own, and the one written in small letters is read as it stands.
TEST(RosterNotes, TheTeachersRowsAlikeAreKeptAsWritten) {
  const std::string teachers = "ZOE\nZOE\nzoe \n";
  const RosterReadResult kept = ParseRosterText(Bytes(teachers));
  EXPECT_EQ(kept.entries.size(), 3u);
  EXPECT_FALSE(kept.Damaged());
  EXPECT_EQ(RosterNotesText(kept.Names()), "");
  EXPECT_EQ(WriteBackRosterText(Bytes(teachers), kept.entries, kept.unreadLines, kept.form), teachers);
}

// A copy of the class list never takes the name of an earlier one; the copies are the list's files.
TEST(RosterCopies, EachCopyHasANameOfItsOwn) {
  std::set<std::string> taken;
  const auto isTaken = [&taken](const std::string& name) { return taken.count(name) == 1; };
  for (const char* expected : {"roster.bak", "roster1.bak", "roster2.bak"}) {
    const std::string made = MakeRosterCopyName(isTaken);
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(IsRosterFileName(made));
    taken.insert(made);
  }
  EXPECT_EQ(MakeRosterCopyName([](const std::string&) { return true; }), "");
  for (const char* other : {"roster.txt.bak", "rosterx.bak", "class.lck", "roster.tx", "MIA.DAT"})
    EXPECT_EQ(IsRosterFileName(other), std::string(other) == "roster.txt") << other;
}

// The teacher is told by name what could not be kept as it was.
// A whole write whose file is not found when it is put in place, while its folder stands, lost it to another
// program (another computer's clean-up): the folder is not told missing.
TEST(UnwrittenReasons, AFileGoneFromAFolderThatStandsWasTakenAway) {
  struct Case {
    plat::FileError error;
    bool folderThere;
    const char* reason;
  };
  for (const Case& c : {Case{plat::FileError::NotFound, false, "its folder is not there"},
                        Case{plat::FileError::NotFound, true,
                             "another program or computer removed it while it was being written"},
                        Case{plat::FileError::NoSpace, true, "the disc is full"}}) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(UnwrittenReason(c.error, c.folderThere), c.reason);
  }
}

TEST(RosterNotes, NameEachChildAndLine) {
  RosterNames names;
  EXPECT_EQ(RosterNotesText(names), "");
  names.refiled = {"ANNA", "BEN"};
  names.undecided = {{"ALEXANDE.DAT", {"ALEXANDER SCHNEIDER", "ALEXANDER SCHMIDT"}}};
  names.alike = {{{"MIA", "MIA"}, {"MIA (1)", "MIA (2)"}}};
  names.unread = {"ANNA-LENA", "JUNK!"};
  EXPECT_EQ(
      RosterNotesText(names),
      "The file cells of the rows of ANNA and BEN cross other rows' (swapped, or one file on two rows), so "
      "each of them plays in the file that names them, or in a file of their own; the class list is kept as "
      "written.  ALEXANDE.DAT names a child by the first letters ALEXANDER SCHNEIDER and ALEXANDER "
      "SCHMIDT share, so it could belong to any of them: it was given to none of them and is kept as it "
      "is.  To give it to one of them, write it in the file cell of that child's row.  The class list has "
      "2 rows for MIA and MIA: each is a child with a progress file of their own, shown in the sign-in list "
      "as MIA (1) and MIA (2).  The lines \"ANNA-LENA\" and \"JUNK!\" could not be read; they are kept as "
      "written at the end of the class list.");
}

TEST(RosterWriting, TheWrittenTextReadsBackTheSameAndSortsByName) {
  std::vector<RosterEntry> entries = {
      {"MIA", "MIA.DAT", 1}, {"ABCD", "ABCD.DAT", 2}, {"AB", "AB.DAT", 0}, {"MIA", "MIA1.DAT", 0}};
  const std::string text = FormatRosterText(entries);
  EXPECT_EQ(text, "4\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\nAB,AB.DAT,0\nMIA,MIA1.DAT,0\n");
  EXPECT_EQ(
      text,
      datakit::classroom::roster_file(
          {{"MIA", "MIA.DAT", 1}, {"ABCD", "ABCD.DAT", 2}, {"AB", "AB.DAT", 0}, {"MIA", "MIA1.DAT", 0}}));
  RosterReadResult back = ParseRosterText(Bytes(text));
  EXPECT_FALSE(back.Damaged());
  SortRoster(back.entries);
  std::vector<std::string> order;
  for (const RosterEntry& entry : back.entries) order.push_back(entry.file);
  // A prefix first; equal names keep their order.
  EXPECT_EQ(order, (std::vector<std::string>{"AB.DAT", "ABCD.DAT", "MIA.DAT", "MIA1.DAT"}));
}

// The list is written back as the teacher's editor wrote it: its encoding, its mark, its line ends, the lines
// that could not be read kept in it.
TEST(RosterWriting, BackInTheFormItWasReadIn) {
  const struct {
    const char* name;
    std::string read;
    std::string written;
  } cases[] = {
      // A list of names alone stays one: each child's file is the one that names her.
      {"names only", "ANNA\nBEN\n", "ANNA\nBEN\n"},
      {"lone CR", "2\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,2\r", "2\rZOE,ZOE.DAT,1\rBEN,BEN.DAT,2\r"},
      {"code page 1252", "2\r\nZO\xCB,ZOE.DAT,0\r\nJ\xDCRGEN,JURGEN.DAT,0\r\n",
       "2\r\nZO\xCB,ZOE.DAT,0\r\nJ\xDCRGEN,JURGEN.DAT,0\r\n"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "1\nZO\xC3\x8B,ZOE.DAT,0\n",
       "\xEF\xBB\xBF"
       "1\nZO\xC3\x8B,ZOE.DAT,0\n"},
      {"UTF-16 little-endian",
       datakit::utf16_text("3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN,BEN.DAT,0\r\n\xE6\x9D\x8E,LI.DAT,0\r\n"),
       datakit::utf16_text("3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nBEN,BEN.DAT,0\r\n\xE6\x9D\x8E,LI.DAT,0\r\n")},
      {"UTF-16 without its mark", datakit::utf16_text("JOSE,JOSE.DAT,1\n", true, false),
       datakit::utf16_text("1\nJOSE,JOSE.DAT,1\n", true, false)},
      {"UTF-32", datakit::utf32_text("1\nZO\xC3\x8B,ZOE.DAT,2\n"),
       datakit::utf32_text("1\nZO\xC3\x8B,ZOE.DAT,2\n")},
      // Every name in its own letters: a line the code page wrote into a UTF-8 list becomes UTF-8, a name
      // the program holds in other letters is written as the list wrote it.
      {"UTF-8 with a line of the code page",
       "\xEF\xBB\xBF"
       "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nM\xC3\x9CLLER,MULLER.DAT,0\r\nREN\xC9,RENE.DAT,2\r\n",
       "\xEF\xBB\xBF"
       "3\r\nJOS\xC3\x89,JOSE.DAT,1\r\nM\xC3\x9CLLER,MULLER.DAT,0\r\nREN\xC3\x89,RENE.DAT,2\r\n"},
      {"names in other letters", "2\n\xC5\x81UCJA,LUCJA.DAT,1\n\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n",
       "2\n\xC5\x81UCJA,LUCJA.DAT,1\n\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n"},
      // A spreadsheet's rows keep their further columns; an empty level is written as the level it is.
      {"spreadsheet rows", "JOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,,\r\n ANNA ,ANNA.DAT,2,\"cats, dogs\"\r\n",
       "3\r\nJOSE,JOSE.DAT,1,\r\nZOE,ZOE.DAT,0,\r\nANNA,ANNA.DAT,2,\"cats, dogs\"\r\n"},
      {"UTF-16 big-endian, names only", datakit::utf16_text("JOS\xC3\x89\nBEN\n", true),
       datakit::utf16_text("JOS\xC3\x89\nBEN\n", true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RosterReadResult result = ParseRosterText(Bytes(c.read));
    EXPECT_FALSE(result.Damaged());
    EXPECT_EQ(FormatRosterText(result.entries, result.unreadLines, result.form), c.written);
  }
}

struct CharacterCase {
  const char* name;
  std::uint16_t code;
  int at;
  bool accepted;
};

class NameCharacters : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(NameCharacters, LettersDigitsAndInnerBlanks) {
  EXPECT_EQ(IsNameCharacter(GetParam().code, GetParam().at), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameCharacters,
    ::testing::Values(CharacterCase{"upper", 'A', 0, true}, CharacterCase{"lower", 'z', 3, true},
                      CharacterCase{"digit", '7', 0, true}, CharacterCase{"blank_first", ' ', 0, false},
                      CharacterCase{"blank_inside", ' ', 4, true}, CharacterCase{"comma", ',', 2, false},
                      CharacterCase{"dot", '.', 2, false}, CharacterCase{"slash", '/', 2, false},
                      CharacterCase{"accented", 0xE9, 2, false}, CharacterCase{"backspace_code", 8, 2, false},
                      CharacterCase{"return_code", 13, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A class list's name may hold the code page's letters besides what a child types.
TEST(ListedNameCharacters, TheCodePagesLettersToo) {
  for (const std::uint8_t letter : {0xC0, 0xCB, 0xDC, 0xDF, 0xE9, 0xFF, 0x8A, 0x9F})
    EXPECT_TRUE(IsListedNameCharacter(letter, 1)) << int{letter};
  for (const std::uint8_t other : {0xD7, 0xF7, 0xA9, 0x80, 0x2D, 0x2C, 0x01})
    EXPECT_FALSE(IsListedNameCharacter(other, 1)) << int{other};
  EXPECT_FALSE(IsListedNameCharacter(' ', 0));
}

TEST(PlayerFileNameForm, OnlyTheFormThisProgramMakes) {
  for (const char* good : {"A.DAT", "ABCD_EFG.DAT", "ABCDEF10.DAT"})
    EXPECT_TRUE(IsPlayerFileName(good)) << good;
  for (const char* bad : {"", ".DAT", "ABCDEFGHI.DAT", "abcd.DAT", "ABCD.dat", "ABCD.DAT.BAK", "../A.DAT",
                          "A B.DAT", "C:\\A.DAT", "ABCD", "ROSTER.TXT"})
    EXPECT_FALSE(IsPlayerFileName(bad)) << bad;
}

}  // namespace
