// Lists saved as "CSV" in the computer's own code page are read in it: the code page is found from all the
// list's bytes, with the computer's language as a hint where the bytes leave a choice; a list's text is read
// in it, and written back byte for byte.
#include "platform/text/code_page_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/hand_written_text.h"
#include "platform/text/code_pages.h"

namespace plat::text {
namespace {

// One saved list. The text is kept as UTF-8 and turned into the saved bytes by the test, so a row
// stays independent of the encoder's byte values.
struct SavedList {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Used twice: as the encoding the bytes are made in and as the expected answer. It must
  // therefore be spelled just as choose_code_page gives it.
  const char* code_page;
  const char* language;  // the computer's; empty where the bytes alone tell
  std::string text;      // UTF-8, as the teacher sees it
};

class CodePageChoice : public ::testing::TestWithParam<SavedList> {};

// Encodes the text in the row's code page, then lets choose_code_page find that page again from
// the bytes, the language and the kind of line end; the expected name is not passed to it.
TEST_P(CodePageChoice, FindsTheCodePageTheListWasSavedIn) {
  const SavedList& list = GetParam();
  // The Cyrillic capital I, D0 98 in UTF-8, becomes the single byte C8 in windows-1251; the same
  // byte is an accented E in windows-1252, so only the list as a whole can tell them apart.
  const std::optional<std::string> bytes = encode(list.text, list.code_page);
  // Stops the row here if a character has no place in the code page, since the optional is
  // dereferenced below.
  ASSERT_TRUE(bytes.has_value());
  // True only for text with CR and no LF at all, as in the macintosh row; CR LF lists and lists
  // without a line end give false. Looking in the UTF-8 text is enough, because both characters
  // keep their ASCII values in every code page of the table.
  const bool lone_cr = list.text.find('\r') != std::string::npos && list.text.find('\n') == std::string::npos;
  EXPECT_EQ(choose_code_page(*bytes, list.language, lone_cr), list.code_page);
}

// Where a letter from a to f, in either case, or a digit follows a \x escape, the literal must be
// split, as in "\xC5\x9E" "ahin": an escape takes in every hex digit after it, so the a would
// become part of the number. A row with an empty language must be decided by its bytes alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CodePageChoice,
    ::testing::Values(
        SavedList{
            "russian", "windows-1251", "",
            "\xE2\x84\x96;\xD0\xA4\xD0\x98\xD0\x9E\r\n1;\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 "
            "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n2;\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0 "
            "\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0\r\n"},
        SavedList{
            "greek", "windows-1253", "",
            "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82"
            " "
            "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82\r\n\xCE\x9D\xCE\xB9\xCE\xBA\xCE\xBF"
            "\xCE\xBB\xCE\xAC\xCE\xBF\xCF\x85 \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7\r\n"},
        SavedList{"turkish", "windows-1254", "",
                  "I\xC5\x9F\xC4\xB1l \xC5\x9E"
                  "ahin\r\n\xC3\x87"
                  "a\xC4\x9Fr\xC4\xB1 \xC3\x96zt\xC3\xBCrk\r\nG\xC3\xBCl\xC5\x9F"
                  "en Y\xC4\xB1ld\xC4\xB1z\r\n"},
        // Two names alone read as well in Icelandic: the computer's language tells.
        SavedList{"turkish_on_a_turkish_computer", "windows-1254", "tr",
                  "I\xC5\x9F\xC4\xB1l \xC5\x9E"
                  "ahin\r\n"},
        SavedList{
            "hebrew_on_a_hebrew_computer", "windows-1255", "he",
            "\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94 \xD7\x9B\xD7\x94\xD7\x9F\r\n\xD7\x99\xD7\x95\xD7\xA1\xD7\xA3 "
            "\xD7\x9C\xD7\x95\xD7\x99\r\n"},
        SavedList{
            "arabic", "windows-1256", "",
            "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x84\xD9\x8A\r\n\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85"
            "\xD8\xA9 \xD8\xAD\xD8\xB3\xD9\x86\r\n"},
        SavedList{"latvian", "windows-1257", "",
                  "J\xC4\x81nis B\xC4\x93rzi\xC5\x86\xC5\xA1\r\nL\xC4\xAB"
                  "ga Ozoli\xC5\x86"
                  "a\r\n"},
        SavedList{
            "thai", "windows-874", "",
            "\xE0\xB8\xAA\xE0\xB8\xA1\xE0\xB8\x8A\xE0\xB8\xB2\xE0\xB8\xA2 \xE0\xB9\x83\xE0\xB8\x88\xE0\xB8"
            "\x94\xE0\xB8\xB5\r\n\xE0\xB8\xAA\xE0\xB8\xA1\xE0\xB8\xA8\xE0\xB8\xA3\xE0\xB8\xB5 \xE0\xB8\xA3"
            "\xE0\xB8\xB1\xE0\xB8\x81\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2\r\n"},
        SavedList{
            "japanese", "Shift_JIS", "",
            "\xE7\x95\xAA\xE5\x8F\xB7,\xE6\xB0\x8F\xE5\x90\x8D\r\n1,\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA"
            "\xE9\x83\x8E\r\n2,\xE4\xBD\x90\xE8\x97\xA4\xE8\x8A\xB1\xE5\xAD\x90\r\n"},
        SavedList{
            "chinese", "GBK", "",
            "\xE5\xBA\x8F\xE5\x8F\xB7,\xE5\xA7\x93\xE5\x90\x8D\r\n1,\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"
            "\r\n2,\xE6\x9D\x8E\xE5\x8D\x8E\r\n"},
        SavedList{"mac_roman_with_cr", "macintosh", "",
                  "Zo\xC3\xAB M\xC3\xBCller\rJos\xC3\xA9 Garc\xC3\xAD"
                  "a\r"},
        SavedList{"czech", "windows-1250", "",
                  "R\xC5\xAF\xC5\xBE"
                  "ena Dvo\xC5\x99\xC3\xA1kov\xC3\xA1\r\nJi\xC5\x99\xC3\xAD Nov\xC3\xA1k\r\n"},
        SavedList{"spanish_with_ordinal_signs", "windows-1252", "",
                  "N\xC2\xBA;Nombre;Curso\r\n1;I\xC3\xB1igo Mu\xC3\xB1oz;3\xC2\xBA"
                  "A\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat::text
