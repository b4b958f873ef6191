// Class lists as spreadsheets save "CSV" in the computer's own code page (Russian, Greek, Turkish, Japanese,
// Chinese Windows, a Mac's "CSV (Macintosh)" with its CR line ends, Central European 1250): every child is
// named as written, and a new child's row is written after the teacher's bytes in the list's own code page
// and line ends. The lists are made here in their code pages by ICU's converters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/shell/class_list/roster_file.h"
#include "platform/screen/code_page.h"
#include "platform/text/code_pages.h"
#include "tests/classroom/class_list/list_bytes.h"

namespace {

using class_list_test::Bytes;
using class_list_test::Shown;

struct CodePageList {
  const char* name;
  const char* code_page;
  const char* end;                    // its line end
  std::vector<std::string> lines;     // UTF-8, as the teacher sees them
  std::vector<std::string> children;  // in file order
  std::string newChild;               // a new child's name, in the list's letters and the title's (UTF-8)
  std::string before;                 // the empty cells before the name on a new row (a number column)
};

std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

class ClassListInItsCodePage : public ::testing::TestWithParam<CodePageList> {};

TEST_P(ClassListInItsCodePage, EveryChildIsNamedAsWrittenAndANewRowIsAddedInIt) {
  const CodePageList& list = GetParam();
  const std::optional<std::string> bytes = plat::text::encode(Joined(list.lines, list.end), list.code_page);
  ASSERT_TRUE(bytes.has_value());
  RosterReadResult result = ParseRosterText(Bytes(*bytes));
  EXPECT_EQ(Shown(result.entries), list.children);
  EXPECT_TRUE(result.unreadLines.empty());
  // A new child signs in: her row is in the list's code page, after its last line, with its line end.
  RosterEntry added;
  added.name = plat::utf8_to_cp1252(list.newChild);
  result.entries.push_back(added);
  const std::string written =
      WriteBackRosterText(Bytes(*bytes), result.entries, result.unreadLines, result.form);
  const std::optional<std::string> row =
      plat::text::encode(list.before + list.newChild + list.end, list.code_page);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(written, *bytes + *row);
}

// A Russian teacher's export: "№;ФИО" over numbered rows.
const std::vector<std::string> kRussian = {
    "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
    "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0 \xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0",
    "\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2 \xD0\x98\xD0\xB3\xD0\xBE\xD1\x80\xD1\x8C"};
const std::vector<std::string> kGreek = {
    "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82 "
    "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
    "\xCE\x9D\xCE\xB9\xCE\xBA\xCE\xBF\xCE\xBB\xCE\xAC\xCE\xBF\xCF\x85 "
    "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7"};
const std::vector<std::string> kTurkish = {
    "I\xC5\x9F\xC4\xB1l \xC5\x9E"
    "ahin",
    "\xC3\x87"
    "a\xC4\x9Fr\xC4\xB1 \xC3\x96zt\xC3\xBCrk",
    "G\xC3\xBCl\xC5\x9F"
    "en Y\xC4\xB1ld\xC4\xB1z"};
const std::vector<std::string> kJapanese = {"\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E",
                                            "\xE4\xBD\x90\xE8\x97\xA4\xE8\x8A\xB1\xE5\xAD\x90",
                                            "\xE9\x88\xB4\xE6\x9C\xA8\xE4\xB8\x80\xE9\x83\x8E"};
const std::vector<std::string> kChinese = {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\xE6\x9D\x8E\xE5\x8D\x8E",
                                           "\xE5\xBC\xA0\xE4\xBC\x9F"};
const std::vector<std::string> kMac = {"Zo\xC3\xAB M\xC3\xBCller",
                                       "Jos\xC3\xA9 Garc\xC3\xAD"
                                       "a",
                                       "Ana\xC3\xAFs Dupont"};
// Code page 1250 whose RŮŽENA happens to be UTF-8 (D9 8E).
const std::vector<std::string> kCzech = {"JI\xC5\x98\xC3\x8D DVO\xC5\x98\xC3\x81K",
                                         "R\xC5\xAE\xC5\xBD"
                                         "ENA",
                                         "LUCIE NOV\xC3\x81KOV\xC3\x81"};

std::vector<std::string> Numbered(const std::string& heading, const std::vector<std::string>& names,
                                  const std::string& separator) {
  std::vector<std::string> lines = {heading};
  for (std::size_t i = 0; i < names.size(); ++i)
    lines.push_back(std::to_string(i + 1) + separator + names[i]);
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassListInItsCodePage,
    ::testing::Values(
        CodePageList{"russian_1251", "windows-1251", "\r\n",
                     Numbered("\xE2\x84\x96;\xD0\xA4\xD0\x98\xD0\x9E", kRussian, ";"), kRussian, "DORA", ";"},
        CodePageList{"greek_1253", "windows-1253", "\r\n", kGreek, kGreek, "DORA"},
        CodePageList{"turkish_1254", "windows-1254", "\r\n", kTurkish, kTurkish, "\xC3\x96ZG\xC3\x9CR"},
        CodePageList{"japanese_shift_jis", "Shift_JIS", "\r\n",
                     Numbered("\xE7\x95\xAA\xE5\x8F\xB7,\xE6\xB0\x8F\xE5\x90\x8D", kJapanese, ","), kJapanese,
                     "DORA", ","},
        CodePageList{"chinese_gbk", "GBK", "\r\n", kChinese, kChinese, "DORA"},
        CodePageList{"mac_roman_with_cr", "macintosh", "\r", kMac, kMac, "ZO\xC3\x8B"},
        CodePageList{"czech_1250_with_a_line_that_is_utf8", "windows-1250", "\r\n", kCzech, kCzech,
                     "\xC5\xA0\xC3\x81RKA"}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero bytes at a list's end (a stick pulled out while it was saved) are no text: the list is read, and a
// new row follows its last line. One zero byte inside makes it no UTF-16: the other rows are read, and the
// new row is written as the rest of the list is.
TEST(ClassListWithZeroBytes, IsReadAndANewRowIsAddedAsItsTextIs) {
  struct ZeroCase {
    std::string bytes;
    std::vector<std::string> children;
    std::string written;
  };
  const std::vector<ZeroCase> cases = {
      {"ANNA\r\nBEN\r\n" + std::string(4096, '\0'), {"ANNA", "BEN"}, "ANNA\r\nBEN\r\nDORA\r\n"},
      {std::string("ANNA\nBE\0N\nCARL\nEMMA\n", 20),
       {"ANNA", "CARL", "EMMA"},
       std::string("ANNA\nBE\0N\nCARL\nEMMA\nDORA\n", 25)},
  };
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    RosterReadResult result = ParseRosterText(Bytes(c.bytes));
    EXPECT_FALSE(result.notText);
    EXPECT_EQ(Shown(result.entries), c.children);
    RosterEntry dora;
    dora.name = "DORA";
    result.entries.push_back(dora);
    EXPECT_EQ(WriteBackRosterText(Bytes(c.bytes), result.entries, result.unreadLines, result.form),
              c.written);
  }
}

}  // namespace
