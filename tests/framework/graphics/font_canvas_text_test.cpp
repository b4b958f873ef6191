/*
 * Tests fonts and text on an 8-bit canvas, and the lines, polygons and stretched copies that go
 * through the same origin and clip. Expected widths and metrics come from a platform font of the
 * same face and size, not from fixed numbers. A font is attached with SetFont and given back with
 * ReleaseFont before pixels are read; DrawAlignedText does both itself. Ink then measures where
 * the drawing landed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "platform/screen/font_preparation.h"
#include "platform/screen/fonts.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

// The box of every pixel of one colour, in local coordinates of a canvas whose origin is (0, 0).
MMRect Ink(MMCanvas& canvas, std::uint8_t colour) {
  MMPixelBuffer b;
  canvas.LockPixels(b);
  // The box starts inside out and grows with each hit, right and bottom exclusive. With no hit it
  // stays R(width, height, 0, 0), which a later test uses to show that a colour is gone.
  int l = b.width, t = b.height, r = 0, bottom = 0;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (*b.PixelAddress(P(x, y)) != colour) continue;
      l = std::min(l, x);
      t = std::min(t, y);
      r = std::max(r, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  canvas.UnlockPixels();
  return R(l, t, r, bottom);
}

class FontText : public ::testing::Test {
 protected:
  // The font setting comes first, so that it is in force when the platform font is opened.
  void SetUp() override {
    plat::set_bundled_fonts_only(true);
    canvas = MMCanvas::Create(R(0, 0, 300, 100), MMPalette{});
    ASSERT_NE(canvas, nullptr);
    platformFont = plat::Font::open({"Times", 24});
    ASSERT_NE(platformFont, nullptr);
  }
  // Runs even when an ASSERT in SetUp failed, so the setting does not leak into later tests.
  void TearDown() override { plat::set_bundled_fonts_only(false); }

  std::unique_ptr<MMCanvas> canvas;
  std::unique_ptr<plat::Font> platformFont;  // the same face, for the widths the text must have
};

TEST_F(FontText, MetricsAreReadAtTheFirstAttachAndKept) {
  MMFont font("Times", 24);
  // Making the font reads no metrics: they are 0 until a canvas takes the font.
  EXPECT_EQ(font.GetAscent(), 0);
  EXPECT_EQ(font.GetLineHeight(), 0);
  canvas->SetFont(&font);
  const plat::FontMetrics& m = platformFont->metrics();
  EXPECT_EQ(font.GetAscent(), m.ascent);
  EXPECT_EQ(font.GetDescent(), m.descent);
  // The height of capitals is the ascent without the internal leading, the room kept above them.
  EXPECT_EQ(font.GetCapHeight(), m.ascent - m.internal_leading);
  EXPECT_EQ(font.GetLineHeight(), m.height + m.external_leading);
  EXPECT_EQ(canvas->GetFontCapHeight(), font.GetCapHeight());
  canvas->ReleaseFont();
  EXPECT_EQ(font.GetCanvas(), nullptr);
  EXPECT_EQ(canvas->GetAccessState(), MMCanvas::kAccessNone);
  auto other = MMCanvas::Create(R(0, 0, 10, 10), MMPalette{});
  other->SetFont(&font);
  // A second canvas gets the same values; releasing the font did not clear them.
  EXPECT_EQ(font.GetAscent(), m.ascent);
  other->ReleaseFont();
}

// A title makes its fonts before its window; the program prepares them meanwhile (main.cpp). The font is
// opened where it is first used, so it still gets the prepared one.
TEST_F(FontText, AFontMadeBeforeItsPreparationTakesThePreparedOneAtItsFirstUse) {
  MMFont font("Times", 24);
  // Face, size, weight and style have to match what MMFont asks for, or the entry would stay
  // untaken.
  plat::FontPreparation preparation({{"Times", 24, 400, false, false}});
  EXPECT_EQ(preparation.untaken(), 1);
  // This first use opens the font and takes the prepared one, so the count drops from 1 to 0.
  EXPECT_TRUE(font.IsValid());
  EXPECT_EQ(preparation.untaken(), 0);
  EXPECT_EQ(font.MeasureText("Lumen", 0), platformFont->text_width("Lumen"));
  EXPECT_FALSE(MMFont("Times", 0).IsValid());
}

TEST_F(FontText, MeasuresAndPositions) {
  MMFont font("Times", 24);
  EXPECT_EQ(font.MeasureText("", 0), 0);
  EXPECT_EQ(font.MeasureText("Lumen", 0), platformFont->text_width("Lumen"));
  // A length of 0 means the whole string; any other length measures that many characters, here
  // "Lu".
  EXPECT_EQ(font.MeasureText("Lumen", 2), platformFont->text_width("Lu"));
  std::int16_t positions[5] = {-1, -1, -1, -1, 99};
  font.GetCharPositions(positions, "AVa", 0);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], platformFont->advance('A'));
  EXPECT_EQ(positions[2], platformFont->advance('A') + platformFont->advance('V'));
  // The entry after the last character is the full width, so three characters fill four entries.
  // The 99 behind them is a guard.
  EXPECT_EQ(positions[3], platformFont->text_width("AVa"));
  EXPECT_EQ(positions[4], 99);  // count + 1 entries, no more
  const std::string longName(40, 'x');
  // Longer face names are cut to 31 characters.
  EXPECT_EQ(MMFont(longName.c_str(), 10).GetFaceName(), std::string(31, 'x'));
  const plat::CharAbc f = platformFont->abc('f');
  // A negative c means that the glyph reaches past its advance: c = -2 is an overhang of 2, and a
  // positive c is none.
  EXPECT_EQ(font.GetRightOverhang('f'), f.c < 0 ? -f.c : 0);
  const plat::CharAbc j = platformFont->abc('j');
  EXPECT_EQ(font.GetLeftOverhang('j'), j.a < 0 ? -j.a : 0);
}

TEST_F(FontText, AlignedTextLandsWhereTheAlignmentSays) {
  MMFont font("Times", 24);
  const char* text = "HIH";
  const int w = platformFont->text_width(text);
  const plat::CharAbc h = platformFont->abc('H');
  canvas->SetFont(&font);
  const int cap = canvas->GetFontCapHeight();
  EXPECT_EQ(canvas->AlignTextHorizontally(100, 0, 2, text, 0), 100 + w);
  EXPECT_EQ(MMCanvas::AlignMeasuredText(100, 0, 2, 40), 140);
  // The arguments are the position, the alignment it has and the one wanted: 0 left, 1 centre, 2
  // right. A centre at 100 with width 41 has its left edge at 100 - 41 / 2 = 80.
  EXPECT_EQ(MMCanvas::AlignMeasuredText(100, 1, 0, 41), 80);
  // Vertically 0 is the baseline, 1 the middle of the capitals and 2 their tops, so going from the
  // tops to the baseline adds the cap height.
  EXPECT_EQ(canvas->AlignTextVertically(50, 2, 0), 50 + cap);
  EXPECT_EQ(canvas->AlignTextVertically(50, 1, 0), 50 + cap / 2);
  canvas->ReleaseFont();

  // Centred on x = 150, cap tops on y = 20.
  const MMTextStyle style{&font, 9, 1, 2};
  canvas->DrawAlignedText(text, P(150, 20), style);
  const MMRect ink = Ink(*canvas, 9);
  // Has to halve with integer division as the alignment does, or odd widths would be off by one.
  const int left = 150 - w / 2;
  // The ink is narrower than the text: it starts after the a bearing of the first H and ends
  // before the c bearing of the last.
  EXPECT_EQ(ink.left, left + h.a);
  EXPECT_EQ(ink.bottom, 20 + cap);  // the baseline
  EXPECT_EQ(ink.right, left + w - h.c);
  EXPECT_NEAR(ink.top, 20, 1);  // hinting may round the cap tops by a pixel
  EXPECT_EQ(canvas->GetFont(), nullptr);

  const MMRect box = canvas->MeasureAlignedText(text, P(150, 20), style);
  EXPECT_EQ(box.left, left);  // H has no overhang
  EXPECT_EQ(box.right, left + w);
  EXPECT_EQ(box.top, 20 + cap - font.GetAscent());
  EXPECT_EQ(box.bottom, 20 + cap + font.GetDescent());
  // Null text gives an empty box at the given point.
  EXPECT_EQ(canvas->MeasureAlignedText(nullptr, P(7, 8), style), R(7, 8, 7, 8));
}

TEST_F(FontText, TextAndLinesShareTheCurrentPosition) {
  MMFont font("Times", 24);
  canvas->SetFont(&font);
  canvas->MoveTo(P(10, 40));
  canvas->DrawText(4, "ab", 0);
  EXPECT_EQ(canvas->GetTextPosition(), P(10 + platformFont->text_width("ab"), 40));
  canvas->DrawLine(P(0, 90), P(30, 90), 5, 1);
  // A line leaves the position at its end point, although that pixel itself is not drawn.
  EXPECT_EQ(canvas->GetTextPosition(), P(30, 90));
  canvas->ReleaseFont();
}

TEST_F(FontText, TextKeepsToTheClipAndTheOrigin) {
  MMFont font("Times", 24);
  canvas->PushClip(R(0, 0, 40, 100));
  canvas->SetOrigin(P(100, 0));  // local x = -100 is pixel 0; the clip still covers pixels 0-39
  canvas->SetFont(&font);
  canvas->MoveTo(P(-100, 50));
  canvas->DrawText(6, "WWWWWW", 0);
  canvas->ReleaseFont();
  const MMRect ink = Ink(*canvas, 6);
  EXPECT_LT(ink.left, 10);
  // Six W's are wider than 40 pixels, so the ink has to stop exactly at the clip edge.
  EXPECT_EQ(ink.right, 40);
}

TEST(CanvasRaster, LinesAndPolygonsGoThroughTheOriginAndClip) {
  auto canvas = MMCanvas::Create(R(10, 10, 30, 30), MMPalette{});
  canvas->DrawLine(P(10, 12), P(20, 12), 3, 1);
  // Ink counts buffer pixels, so 10 comes off each local coordinate: y = 12 is row 2, and the line
  // covers columns 0 to 9.
  EXPECT_EQ(Ink(*canvas, 3), R(0, 2, 10, 3));
  canvas->PushClip(R(15, 15, 20, 20));
  const MMPoint square[] = {P(0, 0), P(40, 0), P(40, 40), P(0, 40)};
  canvas->DrawPolygon(square, 4);
  // The square covers the canvas and more, so what remains is the clip, local 15 to 20.
  EXPECT_EQ(Ink(*canvas, 4), R(5, 5, 10, 10));
  canvas->PopClip();
  const MMPoint quad[] = {P(12, 22), P(18, 22), P(18, 28), P(12, 28)};
  // One entry for each polygon, giving how many of the points belong to it.
  const int counts[] = {4};
  canvas->DrawPolyPolygon(quad, counts, 5);
  EXPECT_EQ(Ink(*canvas, 5), R(2, 12, 8, 18));
  canvas->DrawPolygon(quad, 6);
  EXPECT_EQ(Ink(*canvas, 6), R(2, 12, 8, 18));
  EXPECT_EQ(Ink(*canvas, 5), R(20, 20, 0, 0));  // wholly replaced: the same area

  auto source = MMCanvas::Create(R(0, 0, 2, 2), MMPalette{});
  source->SetPixel(P(1, 1), 8);
  canvas->StretchCanvas(*source, R(0, 0, 2, 2), R(20, 20, 24, 24));
  // Scaled by two, source pixel (1, 1) covers local 22 to 24, which is buffer 12 to 14.
  EXPECT_EQ(Ink(*canvas, 8), R(12, 12, 14, 14));
}

}  // namespace
