// Text as editors save it: the encodings and line ends a hand-written file may come in are read as the same
// lines, and written back in the file's own form byte for byte.
#include "platform/files/hand_written_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/editor_text.h"

namespace plat {
namespace {

struct TextCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // in UTF-8
  TextForm form;
  bool plainAscii = false;
  bool writtenAsRead = true;  // written back, the lines give the same bytes
};

class HandWrittenTextReading : public ::testing::TestWithParam<TextCase> {};

TEST_P(HandWrittenTextReading, GivesTheLinesAndWritesThemBackInTheFilesForm) {
  const TextCase& c = GetParam();
  const HandWrittenText text = read_hand_written_text(c.bytes);
  EXPECT_EQ(text.lines, c.lines);
  EXPECT_EQ(text.form.encoding, c.form.encoding);
  EXPECT_EQ(text.form.byte_order_mark, c.form.byte_order_mark);
  EXPECT_EQ(text.form.line_end, c.form.line_end);
  EXPECT_EQ(text.form.without_mark, c.form.without_mark);
  EXPECT_EQ(text.plain_ascii, c.plainAscii);
  EXPECT_FALSE(text.not_text);
  const auto written = write_hand_written_text(text.lines, text.form);
  ASSERT_TRUE(written.has_value());
  if (c.writtenAsRead) EXPECT_EQ(*written, c.bytes);
  EXPECT_EQ(read_hand_written_text(*written).lines, c.lines);
}

constexpr TextEncoding kUtf8 = TextEncoding::kUtf8;
constexpr TextEncoding kCp1252 = TextEncoding::kCp1252;
constexpr TextEncoding kUtf16Le = TextEncoding::kUtf16Le;
constexpr TextEncoding kUtf16Be = TextEncoding::kUtf16Be;
constexpr TextEncoding kUtf32Le = TextEncoding::kUtf32Le;
constexpr TextEncoding kUtf32Be = TextEncoding::kUtf32Be;

INSTANTIATE_TEST_SUITE_P(
    Table, HandWrittenTextReading,
    ::testing::Values(
        TextCase{"plain_lf", "ANNA\nBEN\n", {"ANNA", "BEN"}, {kUtf8, false, LineEnd::kLf}, true},
        TextCase{"crlf", "ANNA\r\nBEN\r\n", {"ANNA", "BEN"}, {kUtf8, false, LineEnd::kCrLf}, true},
        // As old Mac editors and some tools end lines.
        TextCase{"lone_cr", "ANNA\rBEN\rCARL\r", {"ANNA", "BEN", "CARL"}, {kUtf8, false, LineEnd::kCr}, true},
        TextCase{"last_line_without_its_end",
                 "ANNA\nBEN",
                 {"ANNA", "BEN"},
                 {kUtf8, false, LineEnd::kLf},
                 true,
                 false},
        // Line ends of every kind in one file end lines alike; the file is written with its first kind.
        TextCase{"mixed_line_ends",
                 "A\r\nB\rC\nD\r\n",
                 {"A", "B", "C", "D"},
                 {kUtf8, false, LineEnd::kCrLf},
                 true,
                 false},
        TextCase{"blank_lines_stay", "A\r\rB\r", {"A", "", "B"}, {kUtf8, false, LineEnd::kCr}, true},
        TextCase{"utf8_letters", "JOS\xC3\x89\n", {"JOS\xC3\x89"}, {kUtf8, false, LineEnd::kLf}},
        TextCase{"utf8_with_its_mark",
                 "\xEF\xBB\xBF[S]\r\nk=v\r\n",
                 {"[S]", "k=v"},
                 {kUtf8, true, LineEnd::kCrLf}},
        // Notepad's "ANSI": not UTF-8, so code page 1252 (the euro sign is its byte 80).
        TextCase{"code_page",
                 "SaveDir=C:\\Klasse M\xFCller\\\r\n\x80\r\n",
                 {"SaveDir=C:\\Klasse M\xC3\xBCller\\", "\xE2\x82\xAC"},
                 {kCp1252, false, LineEnd::kCrLf}},
        // The five bytes that stand for no letter come back as they were.
        TextCase{"code_page_bytes_without_a_letter",
                 "\x81\x8D\x8F\x90\x9D\xFF\n",
                 {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xBF"},
                 {kCp1252, false, LineEnd::kLf}},
        TextCase{"a_mark_before_code_page_text",
                 "\xEF\xBB\xBFM\xFC\n",
                 {"M\xC3\xBC"},
                 {kCp1252, true, LineEnd::kLf}},
        // Notepad's "Unicode" and "Unicode big endian".
        TextCase{"utf16le",
                 datakit::utf16_text("JOS\xC3\x89\r\nBEN\r\n"),
                 {"JOS\xC3\x89", "BEN"},
                 {kUtf16Le, false, LineEnd::kCrLf}},
        TextCase{"utf16be",
                 datakit::utf16_text("[Preferences]\nSaveDir=C:\\Class2B\\\n", true),
                 {"[Preferences]", "SaveDir=C:\\Class2B\\"},
                 {kUtf16Be, false, LineEnd::kLf}},
        TextCase{"utf16_pair",
                 datakit::utf16_text("\xF0\x9F\x98\x80\r"),
                 {"\xF0\x9F\x98\x80"},
                 {kUtf16Le, false, LineEnd::kCr}},
        // A unit that pairs with none is kept, to be written back as it was.
        TextCase{"utf16_lone_unit",
                 std::string("\xFF\xFE\x00\xD8\x41\x00\x0A\x00", 8),
                 {"\xED\xA0\x80"
                  "A"},
                 {kUtf16Le, false, LineEnd::kLf}},
        TextCase{"utf16_half_a_unit",
                 std::string("\xFF\xFE\x41\x00\x0A\x00\x42", 7),
                 {"A", "\xEF\xBF\xBD"},
                 {kUtf16Le, false, LineEnd::kLf},
                 false,
                 false},
        // Tools that write UTF-16 without its mark, in either byte order, and UTF-32 with and without it.
        TextCase{
            "utf16le_without_its_mark",
            datakit::utf16_text("2\r\nJOS\xC3\x89,JOSE.DAT,1\r\n\xC5\x81UCJA,LUCJA.DAT,0\r\n", false, false),
            {"2", "JOS\xC3\x89,JOSE.DAT,1", "\xC5\x81UCJA,LUCJA.DAT,0"},
            {kUtf16Le, false, LineEnd::kCrLf, true}},
        TextCase{"utf16be_without_its_mark",
                 datakit::utf16_text("[Preferences]\nSaveDir=C:\\Klasse\\\n", true, false),
                 {"[Preferences]", "SaveDir=C:\\Klasse\\"},
                 {kUtf16Be, false, LineEnd::kLf, true}},
        // Letters of two bytes first: the byte order is told by all the units with one zero byte, a wide
        // letter's own zero byte (가 is AC 00, Ā 01 00) outweighed by the digits, commas and line ends.
        TextCase{"utf16be_without_its_mark_beginning_with_wide_letters",
                 datakit::utf16_text("\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0\n", true, false),
                 {"\xE6\x9D\x8E\xE6\x98\x8E,LIMING.DAT,0"},
                 {kUtf16Be, false, LineEnd::kLf, true}},
        TextCase{"utf16be_without_its_mark_beginning_with_a_zero_byte_of_a_letter",
                 datakit::utf16_text("\xEA\xB0\x80\xEC\x9D\x80,GAEUN.DAT,0\n\xC4\x80"
                                     "DAM\n",
                                     true, false),
                 {"\xEA\xB0\x80\xEC\x9D\x80,GAEUN.DAT,0",
                  "\xC4\x80"
                  "DAM"},
                 {kUtf16Be, false, LineEnd::kLf, true}},
        TextCase{"utf32le_with_its_mark",
                 datakit::utf32_text("ZO\xC3\x8B\r\n\xF0\x9F\x98\x80\r\n"),
                 {"ZO\xC3\x8B", "\xF0\x9F\x98\x80"},
                 {kUtf32Le, false, LineEnd::kCrLf}},
        TextCase{"utf32be_without_its_mark",
                 datakit::utf32_text("1\nZO\xC3\x8B,ZOE.DAT,2\n", true, false),
                 {"1", "ZO\xC3\x8B,ZOE.DAT,2"},
                 {kUtf32Be, false, LineEnd::kLf, true}},
        TextCase{"utf32le_without_its_mark",
                 datakit::utf32_text("\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97\n", false, false),
                 {"\xCE\x95\xCE\x9B\xCE\x95\xCE\x9D\xCE\x97"},
                 {kUtf32Le, false, LineEnd::kLf, true}},
        // A UTF-8 list with its mark to which a line was added in the code page: each line is read in the
        // encoding it is in, and the whole is UTF-8 with its mark.
        TextCase{"utf8_with_a_line_of_code_page",
                 "\xEF\xBB\xBF"
                 "3\r\nJOS\xC3\x89\r\nM\xC3\x9CLLER\r\nREN\xC9\r\n",
                 {"3", "JOS\xC3\x89", "M\xC3\x9CLLER", "REN\xC3\x89"},
                 {kUtf8, true, LineEnd::kCrLf},
                 false,
                 false},
        // Without a mark too: the line of UTF-8 letters tells.
        TextCase{"code_page_with_a_line_of_utf8",
                 "ZO\xCB\nJOS\xC3\x89\n",
                 {"ZO\xC3\x8B", "JOS\xC3\x89"},
                 {kUtf8, true, LineEnd::kLf},
                 false,
                 false},
        TextCase{"empty", "", {}, {kUtf8, false, LineEnd::kLf}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A line the code page has no letter for cannot be written in it; in UTF-16 every letter can.
TEST(HandWrittenTextWriting, ALetterTheCodePageHasNotIsRefused) {
  const std::vector<std::string> lines = {"M\xC3\xBCller", "\xE6\x9D\x8E"};
  EXPECT_FALSE(write_hand_written_text(lines, {kCp1252, false, LineEnd::kCrLf}).has_value());
  EXPECT_EQ(write_hand_written_text(lines, {kUtf16Be, false, LineEnd::kCrLf}),
            datakit::utf16_text("M\xC3\xBCller\r\n\xE6\x9D\x8E\r\n", true));
  EXPECT_EQ(write_hand_written_text({"M\xC3\xBCller"}, {kCp1252, false, LineEnd::kCr}), "M\xFCller\r");
}

// Code page letters whose bytes happen to be UTF-8 throughout ("\xE2\x80\x98" is
// "\xC3\xA2\xE2\x82\xAC\xCB\x9C" in the code page, and a left quote in UTF-8) would be read back as other
// letters: they are refused too, with and without the mark.
TEST(HandWrittenTextWriting, CodePageBytesThatReadAsUtf8AreRefused) {
  const std::vector<std::string> lines = {"A=\xC3\xA2\xE2\x82\xAC\xCB\x9C"};
  EXPECT_FALSE(write_hand_written_text(lines, {kCp1252, false, LineEnd::kLf}).has_value());
  EXPECT_FALSE(write_hand_written_text(lines, {kCp1252, true, LineEnd::kLf}).has_value());
  EXPECT_EQ(write_hand_written_text({"A=\xC3\xA2", "B=\xC3\xBC"}, {kCp1252, false, LineEnd::kLf}),
            "A=\xE2\nB=\xFC\n");
}

// Bytes that are no text (a spreadsheet's own file saved under the list's name, UTF-16 cut in the middle of a
// unit, zero bytes on many lines) are told as such, never read as lines.
TEST(HandWrittenTextReading, BytesThatAreNoTextAreToldAsSuch) {
  const std::vector<std::string> notText = {
      std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14),
      datakit::utf16_text("JOSE\n", false, false) + "X",
      std::string("JOSE\0\nZOE\0\nMIA\0\n", 15),
      // A unit that pairs with none, without a mark to say it is UTF-16.
      std::string("A\x00\x00\xD8\n\x00", 6),
      // Units that would be control characters in either width.
      std::string("A\x00\x14\x00", 4),
      std::string("A\x00\x00\x00\x02\x00\x00\x00", 8),
  };
  for (const std::string& bytes : notText) {
    const HandWrittenText text = read_hand_written_text(bytes);
    EXPECT_TRUE(text.not_text) << ::testing::PrintToString(bytes);
    EXPECT_TRUE(text.lines.empty());
  }
}

// Zero bytes at the end (a pulled stick, a power cut) are no text, and a stray one inside makes no UTF-16:
// the lines are read, in the encoding they are in.
TEST(HandWrittenTextReading, ZeroBytesAtTheEndOrAStrayOneLeaveTheLinesRead) {
  struct ZeroCase {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<ZeroCase> cases = {
      {"ANNA\nBEN\n" + std::string(512, '\0'), {"ANNA", "BEN"}},
      {"ANNA\r\nZO\xCB\r\n" + std::string(3, '\0'), {"ANNA", "ZO\xC3\x8B"}},
      {std::string("ANNA\nBE\0N\nCARL\nDORA\n", 20), {"ANNA", std::string("BE\0N", 4), "CARL", "DORA"}},
  };
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const HandWrittenText text = read_hand_written_text(c.bytes, true);
    EXPECT_FALSE(text.not_text);
    EXPECT_FALSE(is_wide(text.form.encoding));
    EXPECT_EQ(text.lines, c.lines);
  }
}

// A line written in the code page whose bytes would read back as UTF-8 letters is refused on its own, in a
// file whose other lines are not UTF-8: such a file would be read line by line.
TEST(HandWrittenTextWriting, ALineOfCodePageBytesThatReadAsUtf8IsRefused) {
  EXPECT_FALSE(write_hand_written_text({"REN\xC3\x89", "\xC3\x83\xE2\x80\xB0"}, {kCp1252}).has_value());
  EXPECT_EQ(write_hand_written_text_keeping_letters({"REN\xC3\x89", "\xC3\x83\xE2\x80\xB0"}, {kCp1252}),
            "\xEF\xBB\xBFREN\xC3\x89\n\xC3\x83\xE2\x80\xB0\n");
}

// A list's code page is found from its bytes where the reader asks (a class list): code page 1250 ("ANSI" of
// Polish, Czech, Hungarian editors) by its words, 1252 where they read as well either way, and a line that
// happens to be UTF-8 (RŮŽENA) is read in the code page of the lines around it; a reader that does not ask
// (settings) reads 1252 as before. Either is written back byte for byte.
TEST(HandWrittenTextReading, TheCodePageIsFoundByItsWordsWhereTheReaderAsks) {
  struct Weighed {
    std::string bytes;
    const char* code_page;
    std::vector<std::string> lines;
  };
  const std::vector<Weighed> files = {
      {"\xA3ucja\r\nMicha\xB3\r\n", "windows-1250", {"\xC5\x81ucja", "Micha\xC5\x82"}},
      {"Dvo\xF8\xE1k\nR\xF9\x9E\x65na\n",
       "windows-1250",
       {"Dvo\xC5\x99\xC3\xA1k", "R\xC5\xAF\xC5\xBE\x65na"}},
      // RŮŽENA's bytes D9 8E are UTF-8's U+064E, an Arabic vowel sign.
      {"JI\xD8\xCD DVO\xD8\xC1K\r\nR\xD9\x8E\x45NA\r\n",
       "windows-1250",
       {"JI\xC5\x98\xC3\x8D DVO\xC5\x98\xC3\x81K", "R\xC5\xAE\xC5\xBD\x45NA"}},
      {"Bj\xF8rn\nJos\xE9\nFran\xE7oise\nZo\xEB\n",
       "windows-1252",
       {"Bj\xC3\xB8rn", "Jos\xC3\xA9", "Fran\xC3\xA7oise", "Zo\xC3\xAB"}},
      {"M\xFCller\n", "windows-1252", {"M\xC3\xBCller"}},
      // Code page 1252's ordinal sign beside a number ("Nº", "3ºA") is no 1250 ş: ñ stays ñ.
      {"N\xBA;Nombre;Curso\r\n1;I\xF1igo Mu\xF1oz;3\xBA"
       "A\r\n",
       "windows-1252",
       {"N\xC2\xBA;Nombre;Curso",
        "1;I\xC3\xB1igo Mu\xC3\xB1oz;3\xC2\xBA"
        "A"}},
  };
  for (const Weighed& file : files) {
    SCOPED_TRACE(::testing::PrintToString(file.bytes));
    const HandWrittenText text = read_hand_written_text(file.bytes, true);
    const bool western = std::string_view(file.code_page) == "windows-1252";
    EXPECT_EQ(text.form.encoding, western ? kCp1252 : TextEncoding::kCodePage);
    if (!western) EXPECT_EQ(text.form.code_page, file.code_page);
    EXPECT_EQ(text.lines, file.lines);
    EXPECT_EQ(write_hand_written_text(text.lines, text.form), file.bytes);
    EXPECT_NE(read_hand_written_text(file.bytes).form.encoding, TextEncoding::kCodePage);
  }
}

}  // namespace
}  // namespace plat
