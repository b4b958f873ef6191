#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datakit/temp_dir.h"
#include "platform/dialogs.h"
#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/make_headless_platform.h"
#include "platform/printer/file_printer.h"
#include "platform/screen/code_page.h"

namespace plat {
namespace {

TEST(BoxText, LongLinesAreWrappedAtBlanksAndLineBreaksKept) {
  const struct {
    const char* text;
    std::size_t columns;
    const char* wrapped;
  } cases[] = {
      {"short", 10, "short"},
      {"", 10, ""},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly 9 x", 9, "exactly 9\nx"},
      {"first line\nsecond one here", 10, "first line\nsecond one\nhere"},
      {"abcdefghijklmnop", 5, "abcde\nfghij\nklmno\np"},  // a word longer than a line is cut
      {"a   b", 1, "a\nb"},                               // the blanks at a break go
      {"ends with a break\n", 40, "ends with a break\n"},
      // DOS-style line ends: "\r\n" and a lone "\r" are one break each.
      {"RAM.\r\n\r\nIf you want", 40, "RAM.\n\nIf you want"},
      {"one\rtwo\n\rthree\r\n", 40, "one\ntwo\n\nthree\n"},
      {"wrapped\r\nat blanks", 4, "wrap\nped\nat\nblan\nks"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrap_box_text(c.text, c.columns), c.wrapped) << c.text;
  }
}

TEST(BoxText, NoLineIsLongerThanTheLimit) {
  const std::string text =
      "Exiting this way will NOT save your game. You must exit through the menu to save your game. Are you "
      "sure you want to quit? "
      "C:\\A\\VERY\\LONG\\PATH\\WITHOUT\\ANY\\BLANK\\THAT\\GOES\\ON\\AND\\ON\\FOR\\EVER";
  const std::string wrapped = wrap_box_text(text, 60);
  std::size_t start = 0;
  while (start <= wrapped.size()) {
    const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
    EXPECT_LE(end - start, 60u) << wrapped.substr(start, end - start);
    start = end + 1;
  }
  // Nothing but blanks and line breaks changed.
  const auto letters = [](const std::string& s) {
    std::string out;
    for (const char c : s)
      if (c != ' ' && c != '\n') out += c;
    return out;
  };
  EXPECT_EQ(letters(wrapped), letters(text));
}

// A folder with a letter outside ASCII, as a home folder may have: the host names it in UTF-8.
constexpr const char* kHostFolder = "zo\xC3\xAB \xE2\x82\xAC \xE4\xB8\xAD";  // "zoë € 中"
// As box text: Windows-1252 where the code page has the letter, the host's own character kept where it has
// not.
constexpr const char* kBoxFolder = "zo\xEB \x80 \x81\xE4\xB8\xAD";

TEST(BoxText, HostTextBecomesTheBoxesCodePage) {
  EXPECT_EQ(box_text_from_host(std::string("/home/") + kHostFolder + "/Printed pages"),
            std::string("/home/") + kBoxFolder + "/Printed pages");
  EXPECT_EQ(box_text_from_host("/plain/ascii"), "/plain/ascii");
  // A malformed sequence is no character of any name.
  EXPECT_EQ(box_text_from_host("a\xE4\xB8" "b"), "a?b");
}

// A host character the code page lacks is one character wherever a box breaks a line.
TEST(BoxText, AKeptHostCharacterIsNeverSplitByALineBreak) {
  const std::string li_ming = box_text_from_host("\xE6\x9D\x8E\xE6\x98\x8E");  // "李明"
  ASSERT_EQ(li_ming.size(), 8u);
  const std::string wrapped = wrap_box_text("ab" + li_ming + "cd", 4);
  for (const std::string& line : box_text_lines(wrapped)) {
    for (std::size_t pos = 0; pos < line.size();) {
      const auto kept = host_character_at(line, pos);
      ASSERT_TRUE(kept || line[pos] != kHostCharacterMark) << "a split character in \"" << line << "\"";
      pos += kept ? kept->length : 1;
    }
  }
  EXPECT_EQ(cp1252_to_utf8(wrapped), "ab\n\xE6\x9D\x8E\n\xE6\x98\x8E\ncd");
}

// The file printer says where the pages went in the boxes' own text.
TEST(BoxText, ThePrintersBoxNamesAFolderOutsideAsciiInTheBoxesCodePage) {
  datakit::TempDir dir;
  const std::filesystem::path folder = dir.path() / kHostFolder;
  std::string error;
  auto platform = headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  FilePrinterConfig config{folder.string()};
  config.announce_to = &platform->dialogs();
  FilePrinter printer(config);
  for (const int pages : {1, 2}) {
    auto device = printer.open("File printer", {});
    ASSERT_TRUE(device);
    auto document = device->start_document("Zoo");
    ASSERT_TRUE(document);
    const std::vector<std::uint8_t> pixels(4, 1);
    for (int page = 0; page < pages; ++page) {
      ASSERT_TRUE(document->start_page());
      ASSERT_TRUE(document->draw_image({pixels.data(), 2, 2, 2}, {0, 0, 2, 2}, Palette{}, {0, 0, 10, 10}));
      ASSERT_TRUE(document->end_page());
    }
    ASSERT_TRUE(document->end());
  }
  const std::string shown = dir.path().string() + "/" + kBoxFolder;
  const auto& boxes = platform->boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first.text, "The page was saved as a picture:\n" + shown + "/001 Zoo page 1.png");
  EXPECT_EQ(boxes[1].first.text, "The 2 pages were saved as pictures in the folder\n" + shown +
                                     "\nbeginning with \"002 Zoo page 1.png\".");
}

// A box's text is Windows-1252; what a headless run prints of it is UTF-8, as a terminal reads it.
TEST(BoxText, AHeadlessRunPrintsItsBoxesInUtf8) {
  HarnessOptions options;
  options.headless = true;
  std::string error;
  auto platform = headless::make_headless_platform(options, error);
  ASSERT_TRUE(platform) << error;
  ::testing::internal::CaptureStderr();
  platform->dialogs().message_box({"Caf\xE9", std::string("Saved in\n/home/") + kBoxFolder, Buttons::Ok});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "headless: message box \"Caf\xC3\xA9\" answered ok:\n  Saved in\n  /home/zo\xC3\xAB \xE2\x82\xAC "
            "\xE4\xB8\xAD\n");
}

// The stderr copy of a box shows its lines as the box does: a "\r" at a line end would leave the terminal's
// cursor at the start of the line, a lone one would make the next line overwrite it.
TEST(BoxText, AHeadlessRunPrintsCarriageReturnLineEndsAsLineBreaks) {
  HarnessOptions options;
  options.headless = true;
  std::string error;
  auto platform = headless::make_headless_platform(options, error);
  ASSERT_TRUE(platform) << error;
  ::testing::internal::CaptureStderr();
  platform->dialogs().message_box({"Warning", "RAM: 4 KB.\r\n\r\nTo play,\rclick OK.", Buttons::OkCancel});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "headless: message box \"Warning\" answered ok:\n  RAM: 4 KB.\n  \n  To play,\n  click OK.\n");
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.text, "RAM: 4 KB.\r\n\r\nTo play,\rclick OK.")
      << "the box keeps its text";
}

}  // namespace
}  // namespace plat
