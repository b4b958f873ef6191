// The roster file and the names around it: progress file names made from a name and the files already there,
// the roster read line by line (a damaged line costs that line only) and what the teacher is told was kept of
// a damaged one, the characters a name may hold, and the form of file names the roster may name.
#include "classroom/shell/scenes/sign_in/roster_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classroom/shell/app/save_problem_text.h"
#include "datakit/classroom/classroom_records.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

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
}

const std::string kGood = "2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RosterReading,
    ::testing::Values(
        RosterCase{"good", kGood, {"MIA", "ABCD"}, false},
        RosterCase{"crlf", "2\r\nMIA,MIA.DAT,1\r\nABCD,ABCD.DAT,2\r\n", {"MIA", "ABCD"}, false},
        RosterCase{"last_line_without_its_end", "2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2", {"MIA", "ABCD"}, false},
        RosterCase{"damaged_line_costs_that_line",
                   "3\nMIA,MIA.DAT,1\nJUNK\nABCD,ABCD.DAT,2\n",
                   {"MIA", "ABCD"},
                   true},
        RosterCase{"blank_line", "3\nMIA,MIA.DAT,1\n\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, true},
        RosterCase{"overlong_name", "2\nABCDEFGHIJKLM,X.DAT,1\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        RosterCase{
            "overlong_file", "2\nMIA," + std::string(64, 'A') + ",1\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        RosterCase{"control_bytes", "2\nM\x01IA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        RosterCase{"level_not_a_number", "2\nMIA,MIA.DAT,x\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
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
        RosterCase{"a_damaged_line_past_the_count",
                   "1\nMIA,MIA.DAT,1\nJUNK\nABCD,ABCD.DAT,2\n",
                   {"MIA", "ABCD"},
                   true},
        // A count line that cannot be read costs no names.
        RosterCase{"negative_count", "-1\nMIA,MIA.DAT,1\n", {"MIA"}, true},
        RosterCase{"no_count_line", "", {}, true},
        RosterCase{"count_not_a_number", "two\nMIA,MIA.DAT,1\n", {"MIA"}, true},
        RosterCase{
            "count_line_damaged_before_two_names", "x\nBEN,BEN.DAT,0\nMIA,MIA.DAT,2\n", {"BEN", "MIA"}, true},
        // Without its count line, the list's first line is a name's.
        RosterCase{"count_line_left_out", "BEN,BEN.DAT,0\nMIA,MIA.DAT,2\n", {"BEN", "MIA"}, true},
        // Numbers are read as the scanning format reads them: white space before (and after) is skipped.
        RosterCase{
            "blanks_around_the_count", " 2 \nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"tab_before_the_count", "\t2\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blank_before_a_level", "2\nMIA,MIA.DAT, 1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blanks_only_for_a_level", "2\nMIA,MIA.DAT,  \nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        RosterCase{"text_after_a_level", "2\nMIA,MIA.DAT,1 x\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        // Tabs are white space to the scanning format, before a level as before the count.
        RosterCase{"tab_before_a_level", "2\nMIA,MIA.DAT,\t1\nABCD,ABCD.DAT,2\n", {"MIA", "ABCD"}, false},
        RosterCase{"blanks_and_tabs_before_every_number",
                   " \t2\nMIA,MIA.DAT,\t 1\nABCD,ABCD.DAT, \t2\n",
                   {"MIA", "ABCD"},
                   false},
        // A control byte inside a name or a file name damages its entry.
        RosterCase{"tab_in_a_file_name", "2\nMIA,MIA\t.DAT,1\nABCD,ABCD.DAT,2\n", {"ABCD"}, true},
        // Blanks after a name are not part of it, and blanks around a file name are ignored as they are
        // around a level; a name still begins with a letter or a digit.
        RosterCase{"blanks_after_names", "2\nMIA ,MIA_.DAT,0\nZOE  ,ZOE.DAT,1\n", {"MIA", "ZOE"}, false},
        RosterCase{
            "a_blank_after_twelve_letters", "1\nABCDEFGHIJKL ,ABCDEFGH.DAT,0\n", {"ABCDEFGHIJKL"}, false},
        RosterCase{
            "blanks_after_the_commas", "2\nMIA, MIA.DAT, 0\nZOE , ZOE.DAT ,1\n", {"MIA", "ZOE"}, false},
        RosterCase{"a_blank_before_a_name", "2\n MIA,MIA.DAT,0\nZOE,ZOE.DAT,1\n", {"ZOE"}, true},
        RosterCase{"blanks_only_for_a_name", "2\n  ,X.DAT,0\nZOE,ZOE.DAT,1\n", {"ZOE"}, true},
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
                 "1 of the 2 names it counted could be read and is kept."},
        KeptCase{"fewer_lines_than_counted", "5\nMIA,MIA.DAT,1\nABCD,ABCD.DAT,2\n",
                 "2 of the 5 names it counted could be read and are kept."},
        KeptCase{"a_damaged_line", "3\nMIA,MIA.DAT,1\nJUNK\nABCD,ABCD.DAT,2\n",
                 "2 of the 3 names it counted could be read and are kept."},
        KeptCase{"a_damaged_line_past_the_count", "1\nMIA,MIA.DAT,1\nJUNK\nABCD,ABCD.DAT,2\n",
                 "2 of the 3 names it holds could be read and are kept."},
        KeptCase{"every_line_damaged", "2\nJUNK\nMORE JUNK\n",
                 "None of the 2 names it counted could be read."},
        KeptCase{"levels_and_files_put_right", "3\nabc d,ABC_D.DAT,2\nMIA,../MIA.DAT,1\nZED,ZED.DAT,256\n",
                 "All 3 names it counted could be read and are kept, 3 of them corrected."},
        // Blanks around the fields are not counted as corrections.
        KeptCase{"blanks_around_the_fields_and_a_level_put_right", "2\nMIA , MIA.DAT , 1\nZOE,ZOE.DAT,7\n",
                 "All 2 names it counted could be read and are kept, 1 of them corrected."},
        KeptCase{"the_one_name_put_right", "1\nMIA,MIA.DAT,7\n",
                 "Its one name could be read and is kept, corrected."},
        KeptCase{"no_count_line", "",
                 "No names could be read from it: it does not begin with the number of names."},
        KeptCase{"negative_count", "-1\nMIA,MIA.DAT,1\n",
                 "It does not begin with the number of names.  Its one name could be read and is kept."},
        KeptCase{"count_not_a_number", "two\nMIA,MIA.DAT,1\n",
                 "It does not begin with the number of names.  Its one name could be read and is kept."},
        KeptCase{"count_line_and_a_name_line_damaged", "x\nBEN,BEN.DAT,0\nJUNK\nmia,MIA.DAT,2\n",
                 "It does not begin with the number of names.  2 of the 3 names it holds could be read and "
                 "are kept, 1 of them corrected."},
        KeptCase{"count_line_left_out", "BEN,BEN.DAT,0\nMIA,MIA.DAT,2\n",
                 "It does not begin with the number of names.  All 2 names it holds could be read and are "
                 "kept."},
        KeptCase{"count_line_damaged_and_nothing_after_it", "x\nJUNK\n",
                 "No names could be read from it: it does not begin with the number of names."}),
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
  EXPECT_EQ(result.repairedEntries, 3);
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
  EXPECT_EQ(result.repairedEntries, 1);  // zoe's letters
  EXPECT_EQ(FormatRosterText(result.entries), "3\nMIA,MIA.DAT,2\nZOE,ZOE_.DAT,1\nANN LEE,ANN_LEE.DAT,0\n");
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

// Two children counted into one file would mix their work: the later entry gets a new file at sign-in.
TEST(RosterReadingDetails, ASecondEntryNamingTheSameFileLosesTheName) {
  const RosterReadResult result =
      ParseRosterText(Bytes("3\nZOE,SAME.DAT,1\nMIA,SAME.DAT,2\nABCD,ABCD.DAT,0\n"));
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].file, "SAME.DAT");
  EXPECT_EQ(result.entries[1].file, "");
  EXPECT_EQ(result.entries[1].level, 2);
  EXPECT_EQ(result.entries[2].file, "ABCD.DAT");
  EXPECT_EQ(result.repairedEntries, 1);
  EXPECT_TRUE(result.Damaged());
}

// A child named on more than one row keeps the first; the later rows are taken out, in file order.
struct RepeatedCase {
  const char* name;
  std::string text;
  std::vector<std::string> keptFiles;
  std::vector<std::string> takenFiles;
};

class RepeatedNames : public ::testing::TestWithParam<RepeatedCase> {};

TEST_P(RepeatedNames, TheFirstRowOfAChildIsKept) {
  RosterReadResult result = ParseRosterText(Bytes(GetParam().text));
  const std::vector<RosterEntry> taken = TakeRepeatedNames(result.entries);
  std::vector<std::string> kept;
  for (const RosterEntry& entry : result.entries) kept.push_back(entry.file);
  std::vector<std::string> takenFiles;
  for (const RosterEntry& entry : taken) takenFiles.push_back(entry.file);
  EXPECT_EQ(kept, GetParam().keptFiles);
  EXPECT_EQ(takenFiles, GetParam().takenFiles);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatedNames,
                         ::testing::Values(RepeatedCase{"none", kGood, {"MIA.DAT", "ABCD.DAT"}, {}},
                                           RepeatedCase{"a_blank_after_the_second",
                                                        "3\nMIA,MIA.DAT,0\nZOE,ZOE.DAT,1\nMIA ,MIA_.DAT,2\n",
                                                        {"MIA.DAT", "ZOE.DAT"},
                                                        {"MIA_.DAT"}},
                                           RepeatedCase{"a_blank_after_the_first",
                                                        "2\nMIA ,MIA_.DAT,0\nMIA,MIA.DAT,0\n",
                                                        {"MIA_.DAT"},
                                                        {"MIA.DAT"}},
                                           RepeatedCase{
                                               "letters_of_either_case",
                                               "3\nmia,MIA.DAT,0\nMIA,MIA1.DAT,0\nMia  ,MIA2.DAT,1\n",
                                               {"MIA.DAT"},
                                               {"MIA1.DAT", "MIA2.DAT"}},
                                           RepeatedCase{"inner_blanks_make_another_name",
                                                        "2\nANN LEE,ANN_LEE.DAT,0\nANNLEE,ANNLEE.DAT,0\n",
                                                        {"ANN_LEE.DAT", "ANNLEE.DAT"},
                                                        {}}),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST(PlayerFileNameForm, OnlyTheFormThisProgramMakes) {
  for (const char* good : {"A.DAT", "ABCD_EFG.DAT", "ABCDEF10.DAT"})
    EXPECT_TRUE(IsPlayerFileName(good)) << good;
  for (const char* bad : {"", ".DAT", "ABCDEFGHI.DAT", "abcd.DAT", "ABCD.dat", "ABCD.DAT.BAK", "../A.DAT",
                          "A B.DAT", "C:\\A.DAT", "ABCD", "ROSTER.TXT"})
    EXPECT_FALSE(IsPlayerFileName(bad)) << bad;
}

}  // namespace
