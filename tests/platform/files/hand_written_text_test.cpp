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
  EXPECT_EQ(text.plain_ascii, c.plainAscii);
  const auto written = write_hand_written_text(text.lines, text.form);
  ASSERT_TRUE(written.has_value());
  if (c.writtenAsRead) EXPECT_EQ(*written, c.bytes);
  EXPECT_EQ(read_hand_written_text(*written).lines, c.lines);
}

constexpr TextEncoding kUtf8 = TextEncoding::kUtf8;
constexpr TextEncoding kCp1252 = TextEncoding::kCp1252;
constexpr TextEncoding kUtf16Le = TextEncoding::kUtf16Le;
constexpr TextEncoding kUtf16Be = TextEncoding::kUtf16Be;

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

}  // namespace
}  // namespace plat
