// Text from the glyph sheet: which cell each character takes, the two sizes, the text cursor, characters
// without a glyph, and text that runs off its picture.
#include <gtest/gtest.h>

#include <set>

#include "adventure/media/media_texts.h"
#include "datakit/adventure/glyph_sheet_writer.h"
#include "media_scene.h"

namespace {

using vorrit_test::TitleRun;
using vorrit_test::WriteDiscFile;

// Paper fills a target before text is drawn on it. It differs from the ink, so Drawn picks out
// just the pixels the text has set.
constexpr std::uint8_t kPaper = 0xEE;
constexpr std::uint8_t kInk = 7;

// A glyph and the top left corner of its cell on the target, which may lie outside the picture.
// The character '\0' stands for the text cursor.
struct Placed {
  char c;
  int x, y;
};

// The pixels a run of glyphs inks, by the sheet's own pattern.
std::set<std::pair<int, int>> Inked(const std::vector<Placed>& glyphs, bool half) {
  std::set<std::pair<int, int>> inked;
  for (const Placed& g : glyphs) {
    for (int r = 0; r < 23; ++r)
      for (int col = 0; col < 17; ++col) {
        const std::uint8_t v = datakit::adv::glyph_pixel(static_cast<std::uint8_t>(g.c), col, r);
        // At half size up to four sheet pixels fall on one target pixel, and the set merges them:
        // columns 0 to 16 become 0 to 8 and rows 0 to 22 become 0 to 11.
        if (v == 0 || (half && v == 255))
          inked.insert({g.x + (half ? col / 2 : col), g.y + (half ? r / 2 : r)});
      }
  }
  return inked;
}

std::set<std::pair<int, int>> Drawn(const std::vector<std::uint8_t>& target, int row_length) {
  std::set<std::pair<int, int>> drawn;
  for (std::size_t i = 0; i < target.size(); ++i) {
    // The index is turned back into a position: with rows of 100, pixel 2170 is x 70, y 21.
    if (target[i] == kInk) drawn.insert({static_cast<int>(i % row_length), static_cast<int>(i / row_length)});
  }
  return drawn;
}

class BitmapText : public ::testing::Test {
 protected:
  // The sheet must be on the disc before LoadGlyphSheet looks for it. A failed ASSERT here also
  // keeps the test body from running.
  void SetUp() override {
    WriteDiscFile(run_, "tsl400/text.pcx", datakit::adv::write_pcx(datakit::adv::glyph_sheet()));
    ASSERT_TRUE(run_.Start());
    ASSERT_TRUE(run_.game().LoadGlyphSheet());
  }
  TitleRun run_;
  std::vector<std::uint8_t> target_ = std::vector<std::uint8_t>(640 * 480, kPaper);
};

struct TextCase {
  const char* what;
  std::string text;
  int cursor_flag;
  bool half;
  std::vector<Placed> expected;
};

TEST_F(BitmapText, EachCharacterTakesItsCell) {
  // Each text starts at (40, 50) and a full-size glyph moves on by 16, so a third one stands at
  // 72. The '#' takes no step, which puts the b at 56, right after the A.
  const std::vector<TextCase> cases = {
      {"upper and lower case come from different rows", "Aa", 0, false, {{'A', 40, 50}, {'a', 56, 50}}},
      {"digits and punctuation",
       "0.9!?, ",
       0,
       false,
       {{'0', 40, 50},
        {'.', 56, 50},
        {'9', 72, 50},
        {'!', 88, 50},
        {'?', 104, 50},
        {',', 120, 50},
        {' ', 136, 50}}},
      {"a character without a glyph leaves no gap", "A#b", 0, false, {{'A', 40, 50}, {'b', 56, 50}}},
      {"the cursor follows the text two rows lower",
       "Zz",
       1,
       false,
       {{'Z', 40, 50}, {'z', 56, 50}, {'\0', 72, 52}}},
      {"with the cursor flag an empty text is the cursor alone", "", 1, false, {{'\0', 40, 52}}},
      {"a suppressed cursor draws none", "q", -1, false, {{'q', 40, 50}}},
      {"half size: every second pixel, 8 apart, 255 is ink too",
       "Mw3",
       0,
       true,
       {{'M', 40, 50}, {'w', 48, 50}, {'3', 56, 50}}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one target, so ink left from the case before would count as drawn.
    std::fill(target_.begin(), target_.end(), kPaper);
    run_.game().SetTextCursorFlag(c.cursor_flag);
    if (c.half) {
      run_.game().DrawSmallText(c.text, 40, 50, kInk, 640, target_);
    } else {
      run_.game().DrawText(c.text, 40, 50, kInk, 640, target_);
    }
    EXPECT_EQ(Drawn(target_, 640), Inked(c.expected, c.half));
  }
}

TEST_F(BitmapText, TextRunningOffItsPictureIsCut) {
  // A picture 100 wide and 30 high: text starting near its right edge and below its bottom.
  std::vector<std::uint8_t> small(100 * 30, kPaper);
  run_.game().SetTextCursorFlag(0);
  // The four letters would start at 70, 86, 102 and 118. The picture ends at column 99, so just
  // the first two can show, the second one cut. Ink that wrapped into the next row would turn up
  // at a small x and fail the comparison.
  run_.game().DrawText("WWWW", 70, 20, kInk, 100, small);
  std::set<std::pair<int, int>> expected;
  for (const auto& p : Inked({{'W', 70, 20}, {'W', 86, 20}}, false))
    if (p.first < 100 && p.second < 30) expected.insert(p);
  EXPECT_EQ(Drawn(small, 100), expected);
  // Off the top left and the bottom right of the screen.
  run_.game().DrawText("Hi", -20, -10, kInk, 640, target_);
  // The target is not refilled between the two calls, so one comparison covers both corners. The
  // first H spans x -20 to -4 and is wholly outside, while the i beside it reaches into the
  // picture.
  run_.game().DrawText("Hi", 620, 470, kInk, 640, target_);
  expected.clear();
  for (const auto& p : Inked({{'H', -20, -10}, {'i', -4, -10}, {'H', 620, 470}, {'i', 636, 470}}, false))
    if (p.first >= 0 && p.second >= 0 && p.first < 640 && p.second < 480) expected.insert(p);
  EXPECT_EQ(Drawn(target_, 640), expected);
}

TEST(BitmapTextSheet, AMissingSheetIsReported) {
  TitleRun run;
  std::filesystem::remove(run.paths.disc / "tsl400" / "text.pcx");
  ASSERT_TRUE(run.Start());
  EXPECT_FALSE(run.game().LoadGlyphSheet());
  const auto texts = run.BoxTexts();
  // Just the last box is compared, so a box shown earlier in the run does not matter.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), vorrit::kGlyphSheetMissing);
}

}  // namespace

namespace {

// A sheet taller than the font needs (a whole screen) still loads whole into its buffer.
TEST(BitmapTextSheet, AFullScreenSheetLoads) {
  TitleRun run;
  datakit::adv::IndexedPicture tall(640, 480, datakit::adv::kGlyphPaper);
  const auto sheet = datakit::adv::glyph_sheet();
  // The pixels are copied as one run, so the glyph cells keep their places only if the sheet is as
  // wide as this picture.
  std::copy(sheet.pixels.begin(), sheet.pixels.end(), tall.pixels.begin());
  // Colour 0 is ink in a glyph cell, so the extra part of the sheet is not mere paper.
  tall.fill_rect(0, 400, 640, 480, 0);
  WriteDiscFile(run, "tsl400/text.pcx", datakit::adv::write_pcx(tall));
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.game().LoadGlyphSheet());
  std::vector<std::uint8_t> target(640 * 480, kPaper);
  run.game().SetTextCursorFlag(0);
  run.game().DrawText("A", 0, 0, kInk, 640, target);
  EXPECT_EQ(Drawn(target, 640), Inked({{'A', 0, 0}}, false));
}

}  // namespace
