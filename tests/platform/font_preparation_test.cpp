/*
 * Checks that fonts a FontPreparation makes ahead on its own thread are handed out by Font::open
 * and look just like fonts opened without it. The comparing tests first record the wanted Look of
 * each request, then create the preparation, open the same requests and compare. That order
 * matters, since an open made while a preparation lives may take a font from it. untaken() tells
 * how many prepared fonts are still waiting.
 */
#include "platform/screen/font_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/fonts.h"

namespace {

// Everything a font tells and draws, so that two fonts can be compared whole.
struct Look {
  std::string file;
  plat::FontMetrics metrics;
  std::vector<int> abc;  // a, b, c of every character
  std::vector<std::uint8_t> pixels;

  // Metrics are compared field by field, so a field added to FontMetrics counts only once it is
  // named here.
  bool operator==(const Look& o) const {
    return file == o.file && metrics.ascent == o.metrics.ascent && metrics.descent == o.metrics.descent &&
           metrics.height == o.metrics.height && metrics.internal_leading == o.metrics.internal_leading &&
           metrics.external_leading == o.metrics.external_leading && abc == o.abc && pixels == o.pixels;
  }
};

// A null font gives an empty Look, so a failed open shows up as a difference instead of a crash.
// Two failed opens would compare equal, though, which is why a test asserts that the wanted file
// name is not empty.
Look look_of(const plat::Font* font) {
  Look look;
  if (font == nullptr) return look;
  look.file = font->file();
  look.metrics = font->metrics();
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int ch = 0; ch < 256; ++ch) {
    const plat::CharAbc abc = font->abc(static_cast<std::uint8_t>(ch));
    look.abc.insert(look.abc.end(), {abc.a, abc.b, abc.c});
  }
  constexpr int kW = 400;
  constexpr int kH = 60;
  look.pixels.assign(kW * kH, 0);
  // The text is in code page 1252 and mixes plain letters, accented ones (0xC9, 0xE9) and the euro
  // sign at 0x80, whose code differs from its Unicode value.
  font->draw(plat::Surface8{look.pixels.data(), kW, kH, kW}, {0, 0, kW, kH}, {4, 40}, 9,
             "Quiz \xC9t\xE9 \x80 gypsy!");
  return look;
}

Look opened_directly(const plat::FontRequest& request) {
  // Opened with no preparation alive, so by Font::open's own work.
  const auto font = plat::Font::open(request);
  return look_of(font.get());
}

class FontPreparationTest : public ::testing::Test {
 protected:
  // The setting outlives the test object, so TearDown puts it back for the tests that follow.
  void SetUp() override { plat::set_bundled_fonts_only(true); }
  void TearDown() override { plat::set_bundled_fonts_only(false); }
};

TEST_F(FontPreparationTest, HandsOutEachPreparedFontOnceAndAsFontOpenWouldMakeIt) {
  const plat::FontRequest times{"Times", 18, 400, false, false};
  const plat::FontRequest bold_italic{"Arial", 24, 700, true, true};
  const Look times_look = opened_directly(times);
  const Look bold_italic_look = opened_directly(bold_italic);
  ASSERT_FALSE(times_look.file.empty());

  plat::FontPreparation preparation({times, bold_italic});
  // The opened font dies at the end of this statement, yet the count stays at 1 below: a font
  // counts as taken once handed out, not while it is in use.
  EXPECT_EQ(look_of(plat::Font::open(times).get()), times_look);
  EXPECT_EQ(preparation.untaken(), 1);
  // A second font of the same request is made afresh: the prepared one went to the first.
  EXPECT_EQ(look_of(plat::Font::open(times).get()), times_look);
  EXPECT_EQ(preparation.untaken(), 1);
  EXPECT_EQ(look_of(plat::Font::open(bold_italic).get()), bold_italic_look);
  EXPECT_EQ(preparation.untaken(), 0);
}

TEST_F(FontPreparationTest, OnlyTheSameRequestInTheSameModeTakesAPreparedFont) {
  const plat::FontRequest prepared{"Times", 18, 400, false, false};
  struct Case {
    const char* name;
    plat::FontRequest request;
  };
  // Each request differs from the prepared one in a single field, so a comparison that forgets a
  // field fails under that field's name.
  const Case others[] = {
      {"face", {"Arial", 18, 400, false, false}},     {"height", {"Times", 19, 400, false, false}},
      {"weight", {"Times", 18, 700, false, false}},   {"italic", {"Times", 18, 400, true, false}},
      {"underline", {"Times", 18, 400, false, true}},
  };
  plat::FontPreparation preparation({prepared});
  for (const Case& c : others) {
    EXPECT_NE(plat::Font::open(c.request), nullptr) << c.name;
    EXPECT_EQ(preparation.untaken(), 1) << c.name;
  }
  // Made with the bundled font only: a program that looks fonts up in the system gets its own.
  plat::set_bundled_fonts_only(false);
  EXPECT_NE(plat::Font::open(prepared), nullptr);
  EXPECT_EQ(preparation.untaken(), 1);
  // Back in the first mode the font is still there, so the open in the other mode neither took it
  // nor threw it away.
  plat::set_bundled_fonts_only(true);
  EXPECT_NE(plat::Font::open(prepared), nullptr);
  EXPECT_EQ(preparation.untaken(), 0);
}

TEST_F(FontPreparationTest, FontsOpenedMeanwhileOnTheProgramsThreadComeOutTheSame) {
  // The preparation's thread and this one use FreeType at the same time, many times over.
  std::vector<plat::FontRequest> prepared;
  std::vector<plat::FontRequest> meanwhile;
  // Heights 8 to 39 give 32 requests on each side. The faces differ, so no "meanwhile" request can
  // take a prepared font. Height 9, for example, prepares a bold italic Times.
  for (int height = 8; height < 40; ++height) {
    prepared.push_back({"Times", height, height % 2 == 0 ? 400 : 700, height % 3 == 0, false});
    meanwhile.push_back({"Courier", height, 400, height % 2 == 0, height % 5 == 0});
  }
  std::vector<Look> want_prepared;
  std::vector<Look> want_meanwhile;
  for (const auto& r : prepared) want_prepared.push_back(opened_directly(r));
  for (const auto& r : meanwhile) want_meanwhile.push_back(opened_directly(r));

  plat::FontPreparation preparation(prepared);
  // These opens come first, while the preparation's thread may still be working; opening the
  // prepared fonts first would leave less overlap.
  for (std::size_t i = 0; i < meanwhile.size(); ++i)
    EXPECT_EQ(look_of(plat::Font::open(meanwhile[i]).get()), want_meanwhile[i]) << i;
  for (std::size_t i = 0; i < prepared.size(); ++i)
    EXPECT_EQ(look_of(plat::Font::open(prepared[i]).get()), want_prepared[i]) << i;
  EXPECT_EQ(preparation.untaken(), 0);
}

TEST_F(FontPreparationTest, FontsNobodyTookGoWithThePreparationAndRefusedRequestsStayRefused) {
  const plat::FontRequest times{"Times", 18, 400, false, false};
  const plat::FontRequest no_height{"Times", 0, 400, false, false};
  const Look want = opened_directly(times);
  {
    // The inner scope ends the preparation with the Times font untaken, so the open after it has
    // to make its own.
    plat::FontPreparation preparation({times, no_height});
    EXPECT_EQ(plat::Font::open(no_height), nullptr);
  }
  EXPECT_EQ(look_of(plat::Font::open(times).get()), want);
}

}  // namespace
