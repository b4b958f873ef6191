// Class lists as schools export them, in any language: the heading is told from the children by what the
// rows' cells hold (words over a column of numbers or dates), whatever its words; the names are the column
// whose cells are names, a surname and a first name in two columns being one child; an empty spreadsheet row
// names nobody; the encoding is judged on the whole list (a code page 1252 "º" beside a number, UTF-16 whose
// first wide letter has a zero byte); and a new child's row is written after the teacher's bytes in the
// list's own form. What the teacher wrote is never told as corrected or left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "datakit/editor_text.h"
#include "platform/screen/code_page.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;
using class_list_test::Shown;

struct ReadCase {
  const char* name;
  std::string bytes;                  // the list as the teacher's program saved it
  std::vector<std::string> children;  // in file order, as written (UTF-8)
  std::string heading;                // the row read as the heading (UTF-8); empty for none
  plat::TextEncoding encoding;
  std::string added;  // the bytes after hers once DORA signed in
};

// A numbered export: the heading, then one row a child, numbered from 1.
std::string Numbered(const std::string& heading, const std::vector<std::string>& names, char separator = ';',
                     const std::string& end = "\n") {
  std::string text = heading + end;
  for (std::size_t i = 0; i < names.size(); ++i) text += std::to_string(i + 1) + separator + names[i] + end;
  return text;
}

// A Vietnamese school's export of its class of 24: the mark, CR LF, "STT" (số thứ tự) over the numbers.
const std::vector<std::string> kVietnameseClass = {"Nguy\xE1\xBB\x85n V\xC4\x83n An",
                                                   "Tr\xE1\xBA\xA7n Th\xE1\xBB\x8B B\xC3\xACnh",
                                                   "L\xC3\xAA Minh Ch\xC3\xA2u",
                                                   "Ph\xE1\xBA\xA1m \xC4\x90\xE1\xBB\xA9"
                                                   "c D\xC5\xA9ng",
                                                   "Ho\xC3\xA0ng Gia Huy",
                                                   "V\xC5\xA9 Thu H\xC3\xA0",
                                                   "\xC4\x90\xE1\xBA\xB7ng V\xC4\x83n H\xE1\xBA\xA3i",
                                                   "B\xC3\xB9i Th\xE1\xBB\x8B H\xE1\xBA\xA1nh",
                                                   "\xC4\x90\xE1\xBB\x97 Minh Hi\xE1\xBA\xBFu",
                                                   "H\xE1\xBB\x93 Th\xE1\xBB\x8B Hoa",
                                                   "Ng\xC3\xB4 V\xC4\x83n H\xC3\xB9ng",
                                                   "D\xC6\xB0\xC6\xA1ng Qu\xE1\xBB\x91"
                                                   "c Kh\xC3\xA1nh",
                                                   "L\xC3\xBD Th\xE1\xBB\x8B Lan",
                                                   "Tr\xE1\xBB\x8Bnh Kh\xC3\xA1nh Linh",
                                                   "\xC4\x90inh Ho\xC3\xA0ng Long",
                                                   "Mai Ph\xC6\xB0\xC6\xA1ng Mai",
                                                   "Cao Minh Nh\xE1\xBA\xADt",
                                                   "L\xC6\xB0\xC6\xA1ng H\xE1\xBA\xA3i Nam",
                                                   "T\xC3\xB4 B\xE1\xBA\xA3o Ng\xE1\xBB\x8D"
                                                   "c",
                                                   "Ph\xC3\xB9ng Gia Ph\xC3\xBA"
                                                   "c",
                                                   "Chu Minh Qu\xC3\xA2n",
                                                   "T\xE1\xBA\xA1 Thanh T\xC3\xA2m",
                                                   "La V\xC4\x83n To\xC3\xA0n",
                                                   "Kh\xE1\xBB\x95ng Th\xE1\xBB\x8B Y\xE1\xBA\xBFn"};

std::string VietnameseExport() {
  std::string text = "\xEF\xBB\xBFSTT,H\xE1\xBB\x8D v\xC3\xA0 t\xC3\xAAn,Ng\xC3\xA0y sinh,Ghi ch\xC3\xBA\r\n";
  for (std::size_t i = 0; i < kVietnameseClass.size(); ++i)
    text += std::to_string(i + 1) + "," + kVietnameseClass[i] + "," + std::to_string(i % 28 + 1) +
            "/03/2016," +
            (i == 4 ? "D\xE1\xBB\x8B \xE1\xBB\xA9ng s\xE1\xBB\xAF"
                      "a"
                    : "") +
            "\r\n";
  return text;
}

class ClassListReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ClassListReading, EveryChildIsReadAndTheHeadingIsNone) {
  const ReadCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.bytes));
  EXPECT_EQ(Shown(result.entries), c.children);
  // A title above the table is kept as it stands, and told as nothing.
  EXPECT_EQ(result.Names().unread, std::vector<std::string>{}) << "no row could not be read";
  EXPECT_EQ(result.form.layout.header, c.heading);
  EXPECT_EQ(result.form.text.encoding, c.encoding);
  EXPECT_FALSE(result.Damaged()) << "nothing to put right, no copy kept";
  EXPECT_EQ(result.Names().corrected, 0);
  // DORA signs in: her row goes after the teacher's bytes, in the list's own encoding and columns.
  std::vector<RosterEntry> rows = result.entries;
  rows.push_back({"DORA", "DORA.DAT", 1});
  const std::string written = WriteBackRosterText(Bytes(c.bytes), rows, result.unreadLines, result.form);
  EXPECT_EQ(written, c.bytes + c.added);
  std::vector<std::string> again = c.children;
  again.push_back("DORA");
  EXPECT_EQ(Shown(ParseRosterText(Bytes(written)).entries), again);
}

// A line that cannot be read among rows of names alone: the rows tell no column of names, so no heading is
// read above them, and a new child's row (a name alone too) does not make them tell one.
TEST(ClassListReadingAgain, ANewChildsRowChangesNothingOfWhatWasRead) {
  const std::string list = "2;;#\nh4\nANNA;x;1\nBEN;y;2\nCARL\nDAN\nEVA\nFINN\nGUS\nHUGO\n";
  const RosterReadResult result = ParseRosterText(Bytes(list));
  ASSERT_EQ(result.form.layout.header, "");
  std::vector<RosterEntry> rows = result.entries;
  rows.push_back({"DORA", "DORA.DAT", 1});
  const std::string written = WriteBackRosterText(Bytes(list), rows, result.unreadLines, result.form);
  ASSERT_EQ(written, list + "DORA\n");
  const RosterReadResult again = ParseRosterText(Bytes(written));
  EXPECT_EQ(again.form.layout.header, "");
  EXPECT_EQ(again.form.layout, result.form.layout);
  EXPECT_EQ(again.unreadLines, result.unreadLines);
  std::vector<std::string> children = Shown(result.entries);
  children.push_back("DORA");
  EXPECT_EQ(Shown(again.entries), children);
}

// Two name columns read as one name whether or not two rows share a surname: a sibling added to the list
// changes no other child's name, nor so her file.
TEST(ClassListReadingAgain, ASiblingAddedChangesNoOtherChild) {
  const std::string list = "M\xC3\xBCller;Anna;01.03.2016\nSchmidt;Ben;12.07.2015\nWeber;Clara;30.11.2015\n";
  const std::vector<std::string> names = {"M\xDCLLER ANNA", "SCHMIDT BEN", "WEBER CLARA"};
  const auto read = [](const std::string& bytes) {
    std::vector<std::string> held;
    for (const RosterEntry& entry : ParseRosterText(Bytes(bytes)).entries) held.push_back(entry.name);
    return held;
  };
  EXPECT_EQ(read(list), names);
  std::vector<std::string> withSister = names;
  withSister.push_back("M\xDCLLER LENA");
  EXPECT_EQ(read(list + "M\xC3\xBCller;Lena;05.05.2017\n"), withSister);
}

using plat::TextEncoding;

INSTANTIATE_TEST_SUITE_P(
    Table, ClassListReading,
    ::testing::Values(
        ReadCase{"vietnamese_export", VietnameseExport(), kVietnameseClass,
                 "STT,H\xE1\xBB\x8D v\xC3\xA0 t\xC3\xAAn,Ng\xC3\xA0y sinh,Ghi ch\xC3\xBA",
                 TextEncoding::kUtf8, ",DORA\r\n"},
        // Two name columns, a surname and a first name: each child is both (two Müllers are two children).
        ReadCase{"lfd_nr_surname_and_first_name",
                 "Lfd. Nr.;Name;Vorname\r\n1;M\xC3\xBCller;Anna\r\n2;M\xC3\xBCller;Ben\r\n3;Schulz;Carla\r\n",
                 {"M\xC3\xBCller Anna", "M\xC3\xBCller Ben", "Schulz Carla"},
                 "Lfd. Nr.;Name;Vorname",
                 TextEncoding::kUtf8,
                 ";DORA\r\n"},
        ReadCase{"s_no_and_a_class_column",
                 "S.No.,Name,Class\n1.,Aarav Sharma,3A\n2.,Diya Patel,3A\n3.,Kabir Singh,3B\n",
                 {"Aarav Sharma", "Diya Patel", "Kabir Singh"},
                 "S.No.,Name,Class",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"sl_no",
                 Numbered("Sl. No.,Student,Roll No.", {"Ananya Rao,101", "Rohan Das,102"}, ','),
                 {"Ananya Rao", "Rohan Das"},
                 "Sl. No.,Student,Roll No.",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"roll_no",
                 Numbered("Roll No.,Name", {"Ishaan Mehta", "Meera Iyer"}, ','),
                 {"Ishaan Mehta", "Meera Iyer"},
                 "Roll No.,Name",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"numero",
                 Numbered("N\xC3\xBAmero;Alumno", {"Luc\xC3\xAD"
                                                   "a Garc\xC3\xAD"
                                                   "a",
                                                   "Pablo Ruiz"}),
                 {"Luc\xC3\xAD"
                  "a Garc\xC3\xAD"
                  "a",
                  "Pablo Ruiz"},
                 "N\xC3\xBAmero;Alumno",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"czech_c",
                 Numbered("\xC4\x8C.;\xC5\xBD\xC3\xA1k",
                          {"Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k", "Eva Nov\xC3\xA1kov\xC3\xA1"}),
                 {"Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k", "Eva Nov\xC3\xA1kov\xC3\xA1"},
                 "\xC4\x8C.;\xC5\xBD\xC3\xA1k",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"czech_poradi",
                 Numbered("Po\xC5\x99"
                          "ad\xC3\xAD;Jm\xC3\xA9no",
                          {"Petr Mal\xC3\xBD", "Jana Kr\xC3\xA1lov\xC3\xA1"}),
                 {"Petr Mal\xC3\xBD", "Jana Kr\xC3\xA1lov\xC3\xA1"},
                 "Po\xC5\x99"
                 "ad\xC3\xAD;Jm\xC3\xA9no",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"hungarian_sorszam",
                 Numbered("Sorsz\xC3\xA1m;Tanul\xC3\xB3", {"Kov\xC3\xA1"
                                                           "cs Anna",
                                                           "Szab\xC3\xB3 Bence"}),
                 {"Kov\xC3\xA1"
                  "cs Anna",
                  "Szab\xC3\xB3 Bence"},
                 "Sorsz\xC3\xA1m;Tanul\xC3\xB3",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"turkish_sira",
                 Numbered("S\xC4\xB1ra;Ad\xC4\xB1 Soyad\xC4\xB1", {"Ay\xC5\x9F"
                                                                   "e Y\xC4\xB1lmaz",
                                                                   "Emre Kaya"}),
                 {"Ay\xC5\x9F"
                  "e Y\xC4\xB1lmaz",
                  "Emre Kaya"},
                 "S\xC4\xB1ra;Ad\xC4\xB1 Soyad\xC4\xB1",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"indonesian_no",
                 Numbered("No,Nama", {"Budi Santoso", "Siti Rahma"}, ','),
                 {"Budi Santoso", "Siti Rahma"},
                 "No,Nama",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"polish_lp",
                 Numbered("Lp.;Imi\xC4\x99 i nazwisko", {"Anna Nowak", "Piotr Zieli\xC5\x84ski"}),
                 {"Anna Nowak", "Piotr Zieli\xC5\x84ski"},
                 "Lp.;Imi\xC4\x99 i nazwisko",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"german_nr",
                 Numbered("Nr.;Name", {"Lena Vogel", "Tim Koch"}),
                 {"Lena Vogel", "Tim Koch"},
                 "Nr.;Name",
                 TextEncoding::kCp1252,
                 ";DORA\n"},
        // A Spanish spreadsheet's "ANSI" list: º beside a number is code page 1252's, so ñ stays ñ.
        ReadCase{"spanish_code_page_1252_with_its_ordinals",
                 "N\xBA;Nombre y apellidos;Curso\r\n1;I\xF1igo Mu\xF1oz;3\xBA"
                 "A\r\n2;Luc\xED"
                 "a Pe\xF1"
                 "a;3\xBA"
                 "A\r\n3;Mar\xED"
                 "a Ib\xE1\xF1"
                 "ez;3\xBA"
                 "B\r\n",
                 {"I\xC3\xB1igo Mu\xC3\xB1oz",
                  "Luc\xC3\xAD"
                  "a Pe\xC3\xB1"
                  "a",
                  "Mar\xC3\xAD"
                  "a Ib\xC3\xA1\xC3\xB1"
                  "ez"},
                 "N\xC2\xBA;Nombre y apellidos;Curso",
                 TextEncoding::kCp1252,
                 ";DORA\r\n"},
        // Unmarked UTF-16, big-endian, whose first wide letter has a zero byte (가 is AC 00, Ā is 01 00).
        ReadCase{"utf16_big_endian_first_letter_with_a_zero_byte",
                 datakit::utf16_text("\xEA\xB0\x80\xEC\x9D\x80\r\n\xC4\x80"
                                     "dam\r\nMia\r\n",
                                     true, false),
                 {"\xEA\xB0\x80\xEC\x9D\x80",
                  "\xC4\x80"
                  "dam",
                  "Mia"},
                 "",
                 TextEncoding::kUtf16Be,
                 datakit::utf16_text("DORA\r\n", true, false)},
        // A title and a note above the table are no children, nor is the heading under them.
        ReadCase{
            "title_and_note_above_the_heading",
            "Class 2B - Mrs Smith\nSchool year 2026/27\n\nNo,Name,Notes\n1,Anna Berg,\n2,Ben Cole,glasses\n"
            "3,Carl Diaz,\n",
            {"Anna Berg", "Ben Cole", "Carl Diaz"},
            "No,Name,Notes",
            TextEncoding::kCp1252,
            ",DORA\n"},
        ReadCase{"class_title_above_names_alone",
                 "Klasse 2B\nAnna Berg\nBen Cole\nCarl Diaz\n",
                 {"Anna Berg", "Ben Cole", "Carl Diaz"},
                 "",
                 TextEncoding::kCp1252,
                 "DORA\n"},
        // A surname and a first name in two cells are one name, with or without a heading over them.
        ReadCase{
            "surname_first_name_and_birthday_without_a_heading",
            "Class list 2B\nM\xC3\xBCller;Anna;01.03.2016\nSchmidt;Ben;12.07.2015\nWeber;Clara;30.11.2015\n",
            {"M\xC3\xBCller Anna", "Schmidt Ben", "Weber Clara"},
            "",
            TextEncoding::kUtf8,
            "DORA\n"},
        ReadCase{"nom_de_famille_prenom",
                 "Nom de famille;Pr\xC3\xA9nom;N\xC3\xA9 le\nDupont;Jean;02.03.2016\nMartin;L\xC3\xA9"
                 "a;14.05.2016\nBernard;Hugo;21.09.2015\n",
                 {"Dupont Jean",
                  "Martin L\xC3\xA9"
                  "a",
                  "Bernard Hugo"},
                 "Nom de famille;Pr\xC3\xA9nom;N\xC3\xA9 le",
                 TextEncoding::kUtf8,
                 "DORA\n"},
        ReadCase{"ho_ten",
                 "H\xE1\xBB\x8D;T\xC3\xAAn;Ng\xC3\xA0y sinh\nNguy\xE1\xBB\x85n;An;03/01/2016\n"
                 "Tr\xE1\xBA\xA7n;B\xC3\xACnh;17/04/2016\nL\xC3\xAA;Ch\xC3\xA2u;09/10/2015\n",
                 {"Nguy\xE1\xBB\x85n An", "Tr\xE1\xBA\xA7n B\xC3\xACnh", "L\xC3\xAA Ch\xC3\xA2u"},
                 "H\xE1\xBB\x8D;T\xC3\xAAn;Ng\xC3\xA0y sinh",
                 TextEncoding::kUtf8,
                 "DORA\n"},
        ReadCase{"surname_comma_first_name_unquoted",
                 "M\xC3\xBCller, Anna\nSchmidt, Ben\nWeber, Clara\n",
                 {"M\xC3\xBCller Anna", "Schmidt Ben", "Weber Clara"},
                 "",
                 TextEncoding::kUtf8,
                 "DORA\n"},
        // A number heading over one child: the heading is judged by its cells over her row alone.
        ReadCase{"lfd_nr_over_one_child",
                 "Lfd. Nr.,Name\n1,Anna Berg\n",
                 {"Anna Berg"},
                 "Lfd. Nr.,Name",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"stt_over_one_child",
                 "STT,H\xE1\xBB\x8D v\xC3\xA0 t\xC3\xAAn\n1,Nguy\xE1\xBB\x85n V\xC4\x83n An\n",
                 {"Nguy\xE1\xBB\x85n V\xC4\x83n An"},
                 "STT,H\xE1\xBB\x8D v\xC3\xA0 t\xC3\xAAn",
                 TextEncoding::kUtf8,
                 ",DORA\n"},
        ReadCase{"s_no_over_one_child",
                 "S.No.,Name\n1.,Aarav Sharma\n",
                 {"Aarav Sharma"},
                 "S.No.,Name",
                 TextEncoding::kCp1252,
                 ",DORA\n"},
        ReadCase{"czech_c_over_one_child",
                 "\xC4\x8C.;Jm\xC3\xA9no\n1;Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k\n",
                 {"Ji\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k"},
                 "\xC4\x8C.;Jm\xC3\xA9no",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        ReadCase{"number_sign_fio_over_one_child",
                 "\xE2\x84\x96;\xD0\xA4\xD0\x98\xD0\x9E\n1;\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 "
                 "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n",
                 {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
                 "\xE2\x84\x96;\xD0\xA4\xD0\x98\xD0\x9E",
                 TextEncoding::kUtf8,
                 ";DORA\n"},
        // Numbers in the Devanagari digits: a heading over them all the same.
        ReadCase{"devanagari_numbers",
                 "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xAE,\xE0\xA4\xA8\xE0\xA4\xBE\xE0\xA4\xAE\n"
                 "\xE0\xA5\xA7,Aarav Sharma\n\xE0\xA5\xA8,Diya Patel\n",
                 {"Aarav Sharma", "Diya Patel"},
                 "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xAE,\xE0\xA4\xA8\xE0\xA4\xBE\xE0\xA4\xAE",
                 TextEncoding::kUtf8,
                 ",DORA\n"},
        // Empty spreadsheet rows name nobody.
        ReadCase{"empty_spreadsheet_rows",
                 "Name,Geburtstag\n,\nAnna,2015-03-01\n,,\nBen,2014-11-30\n , \nCarl,2014-01-01\n",
                 {"Anna", "Ben", "Carl"},
                 "Name,Geburtstag",
                 TextEncoding::kCp1252,
                 "DORA\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The teacher's list is written back byte for byte: what she wrote that the program reads otherwise (a level
// past its own, a count the rows do not reach, ) is never told as corrected, and
// no copy is kept of a list that does not change.
struct KeptCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> children;
};

class TheTeachersListAsWritten : public ::testing::TestWithParam<KeptCase> {};

TEST_P(TheTeachersListAsWritten, IsNeitherCorrectedNorLeftOut) {
  const KeptCase& c = GetParam();
  const RosterReadResult result = ParseRosterText(Bytes(c.bytes));
  std::vector<std::string> names;
  for (const RosterEntry& entry : result.entries) names.push_back(entry.name);
  EXPECT_EQ(names, c.children);
  EXPECT_FALSE(result.Damaged());
  const RosterNames told = result.Names();
  EXPECT_EQ(told.corrected, 0);
  EXPECT_TRUE(told.correctedNames.empty());
  EXPECT_EQ(WriteBackRosterText(Bytes(c.bytes), result.entries, result.unreadLines, result.form), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TheTeachersListAsWritten,
    ::testing::Values(KeptCase{"a_level_of_3_without_a_count", "Mia,MIA.DAT,3\n", {"MIA"}},
                      KeptCase{"levels_past_the_programs", "BEN,BEN.DAT,0\nMIA,MIA.DAT,7\n", {"BEN", "MIA"}},
                      KeptCase{"a_count_too_high_over_names", "5\nAnna\nBen\n", {"ANNA", "BEN"}},
                      KeptCase{"a_count_that_is_none_over_a_line_that_cannot_be_read", "-5\nJUNK!\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
