/*
 * Checks fonts against values worked out apart from the font code: numbers read from the bundled
 * file's own tables, and the extent of the pixels that drawing leaves in an Image. The
 * BundledFonts fixture confines Font::open to the bundled file, so its results do not depend on
 * the machine's fonts. The tests outside the fixture cover face substitution, code page 1252 and
 * the lookup of installed fonts.
 */
#include "platform/screen/fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Values straight from the bundled font file's own tables, read without FreeType.
struct FontTables {
  int units_per_em = 0;
  int win_ascent = 0;
  int win_descent = 0;
};

FontTables ReadTables(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Font files are big-endian: bytes 0x08 0x00 make 2048. at() throws on a short or unopened file,
  // which fails the test instead of reading out of bounds.
  auto u16 = [&](std::size_t at) { return (b.at(at) << 8) | b.at(at + 1); };
  auto u32 = [&](std::size_t at) { return (static_cast<std::size_t>(u16(at)) << 16) | u16(at + 2); };
  FontTables t;
  const int tables = u16(4);
  for (int i = 0; i < tables; ++i) {
    // A 12-byte header comes before table records of 16 bytes, so record 2 starts at 12 + 32 = 44.
    // The table's own offset stands 8 bytes into its record.
    const std::size_t entry = 12 + 16 * static_cast<std::size_t>(i);
    const std::string tag(b.begin() + static_cast<long>(entry), b.begin() + static_cast<long>(entry) + 4);
    const std::size_t offset = u32(entry + 8);
    if (tag == "head") t.units_per_em = u16(offset + 18);
    if (tag == "OS/2") {
      t.win_ascent = u16(offset + 74);
      t.win_descent = u16(offset + 76);
    }
  }
  return t;
}

struct Image {
  int width, height;
  std::vector<std::uint8_t> pixels;
  // 0 means untouched, so tests draw with other indices.
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  plat::Surface8 surface() { return {pixels.data(), width, height, width}; }
  // The box {left, top, right, bottom} of the pixels of one colour; right and bottom exclusive.
  plat::Rect ink(std::uint8_t colour) const {
    // The box starts inside out and grows with each pixel found. With no pixel of the colour it
    // stays {width, height, 0, 0}, so left < right tells whether anything was drawn. A single
    // pixel at x = 5 gives left 5 and right 6.
    plat::Rect box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (pixels[y * width + x] != colour) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box;
  }
};

class BundledFonts : public ::testing::Test {
 protected:
  void SetUp() override { plat::set_bundled_fonts_only(true); }
  void TearDown() override { plat::set_bundled_fonts_only(false); }
};

TEST_F(BundledFonts, MetricsComeFromTheFontsTables) {
  const FontTables tables = ReadTables(plat::bundled_font_path());
  ASSERT_GT(tables.units_per_em, 0);
  for (int height : {12, 20, 33}) {
    auto font = plat::Font::open({"Times", height});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->file(), plat::bundled_font_path());
    const plat::FontMetrics& m = font->metrics();
    const int em = tables.units_per_em;
    // Adding em / 2 rounds to the nearest pixel. With 2048 units per em, an ascent of 1825 and
    // height 20, 36500 / 2048 is 17.8 and gives 18, where plain division would give 17.
    EXPECT_EQ(m.ascent, (tables.win_ascent * height + em / 2) / em) << height;
    EXPECT_EQ(m.descent, (tables.win_descent * height + em / 2) / em) << height;
    EXPECT_EQ(m.height, m.ascent + m.descent);
    // The height asked for is that of the em, not of the whole cell, so the rest of the cell is
    // internal leading.
    EXPECT_EQ(m.internal_leading, m.height - height);
    EXPECT_GE(m.external_leading, 0);
  }
}

TEST_F(BundledFonts, TextIsDrawnOnTheBaselineInOneIndex) {
  auto font = plat::Font::open({"Whatever Face", 20});
  ASSERT_NE(font, nullptr);
  Image image(200, 40);
  const int width = font->draw(image.surface(), {0, 0, 200, 40}, {10, 30}, 7, "HHH");
  EXPECT_EQ(width, font->text_width("HHH"));
  EXPECT_EQ(width, 3 * font->advance('H'));
  for (std::uint8_t v : image.pixels) ASSERT_TRUE(v == 0 || v == 7);  // no antialiasing
  const plat::Rect ink = image.ink(7);
  const plat::CharAbc h = font->abc('H');
  EXPECT_EQ(ink.left, 10 + h.a);
  // The third H starts two advances after x = 10, and its ink ends a + b further on; c is the
  // blank space after it.
  EXPECT_EQ(ink.right, 10 + 2 * font->advance('H') + h.a + h.b);
  // The bottom is exclusive, so the lowest inked row is 29, just above the baseline row.
  EXPECT_EQ(ink.bottom, 30);  // a capital sits on the baseline
  EXPECT_GT(ink.top, 30 - font->metrics().ascent - 1);
  EXPECT_EQ(h.a + h.b + h.c, font->advance('H'));
}

TEST_F(BundledFonts, DrawingKeepsToTheClip) {
  auto font = plat::Font::open({"Times", 24});
  ASSERT_NE(font, nullptr);
  Image image(60, 40);
  // The pen starts left of the clip (0 against 5) and the baseline lies below it (30 against 25),
  // so the glyphs must be cut.
  font->draw(image.surface(), {5, 12, 30, 25}, {0, 30}, 3, "WWWW");
  const plat::Rect ink = image.ink(3);
  EXPECT_GE(ink.left, 5);
  EXPECT_GE(ink.top, 12);
  EXPECT_LE(ink.right, 30);
  EXPECT_LE(ink.bottom, 25);
  EXPECT_LT(ink.left, ink.right);  // something was drawn
  Image edge(8, 8);
  // The clip reaches far beyond the 8 x 8 surface, so here the surface's own bounds must limit the
  // writing. No value is checked; the call only has to get through.
  font->draw(edge.surface(), {-100, -100, 100, 100}, {-20, 40}, 3, "Wg");  // wholly or partly off the surface
}

TEST_F(BundledFonts, OverhangsAndStyles) {
  auto italic = plat::Font::open({"Times", 30, 400, true});
  auto plain = plat::Font::open({"Times", 30});
  auto bold = plat::Font::open({"Times", 30, 700});
  auto underlined = plat::Font::open({"Times", 30, 400, false, true});
  ASSERT_TRUE(italic && plain && bold && underlined);
  // A slanted 'f' reaches past its advance.
  EXPECT_LT(italic->abc('f').c, plain->abc('f').c);
  Image a(100, 50), b(100, 50);
  plain->draw(a.surface(), {0, 0, 100, 50}, {5, 35}, 1, "l");
  bold->draw(b.surface(), {0, 0, 100, 50}, {5, 35}, 1, "l");
  EXPECT_GT(b.ink(1).right - b.ink(1).left, a.ink(1).right - a.ink(1).left);
  Image u(100, 50);
  // The box covers all the ink. It spans the full text width, with the gap between the letters,
  // because the underline runs from the pen's start to its end.
  underlined->draw(u.surface(), {0, 0, 100, 50}, {5, 35}, 1, "o o");
  const plat::Rect line = u.ink(1);
  EXPECT_GT(line.bottom, 35);  // the underline lies below the baseline
  EXPECT_EQ(line.left, 5);
  EXPECT_EQ(line.right, 5 + underlined->text_width("o o"));
}

TEST(Fonts, FacesOfTheEraHaveFreeSubstitutes) {
  EXPECT_EQ(plat::substitute_face("Times"), "Liberation Serif");
  EXPECT_EQ(plat::substitute_face("times new roman"), "Liberation Serif");
  EXPECT_EQ(plat::substitute_face("Arial"), "Liberation Sans");
  EXPECT_EQ(plat::substitute_face("Courier"), "Liberation Mono");
  // A face without a substitute comes back unchanged.
  EXPECT_EQ(plat::substitute_face("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(plat::cp1252_to_unicode(0x80), U'\u20AC');
  // 0x81 has no character in the code page, and 0 reports that.
  EXPECT_EQ(plat::cp1252_to_unicode(0x81), 0u);
  EXPECT_EQ(plat::cp1252_to_unicode(0xE9), U'\u00E9');
  EXPECT_EQ(plat::cp1252_to_unicode('A'), U'A');
}

TEST(Fonts, SystemFacesAreFoundAndBadRequestsRefused) {
  // Set here because this test has no fixture to choose the mode. The check of the file name needs
  // Liberation Serif installed on the machine.
  plat::set_bundled_fonts_only(false);
  auto font = plat::Font::open({"Times", 16});
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->advance('m'), 0);
  EXPECT_NE(font->file().find("LiberationSerif"), std::string::npos) << font->file();
  EXPECT_EQ(plat::Font::open({"Times", 0}), nullptr);
  EXPECT_EQ(plat::Font::open({"Times", -5}), nullptr);
}

}  // namespace
