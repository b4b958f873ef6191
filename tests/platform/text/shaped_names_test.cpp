// Children's names in their scripts, drawn as a reader of the script reads them: each laid out as HarfBuzz
// shapes its runs in the order the bidirectional algorithm puts them on a left-to-right screen, compared with
// a direct shaping of those runs (given here by hand), and drawn so on screen (8-bit) and on paper (24-bit).
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/screen/box_text_drawing.h"
#include "platform/screen/code_page.h"
#include "platform/screen/font_match.h"
#include "platform/screen/fonts.h"
#include "platform/screen/glyph_ink.h"
#include "platform/screen/letter_groups.h"
#include "platform/screen/shaped_text.h"

namespace plat {
namespace {

constexpr int kEm = 24;
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;

struct ScreenRun {
  const char* text;  // UTF-8, as stored
  bool right_to_left;
};

struct NameCase {
  const char* label;
  const char* face;
  const char* name;             // UTF-8, as stored
  std::vector<ScreenRun> runs;  // left to right on the screen; each in one font
};

// Decomposed Vietnamese: each letter followed by its marks apart (U+0302 circumflex, U+0303 tilde, U+0300
// grave).
const NameCase kNames[] = {
    {"Arabic", "Times", "فاطمة الزهراء", {{"فاطمة الزهراء", true}}},
    {"Hebrew", "Times", "נועה כהן", {{"נועה כהן", true}}},
    {"Hebrew after a Latin name", "Times", "Noa נועה כהן", {{"Noa ", false}, {"נועה כהן", true}}},
    {"Devanagari", "Times", "प्रिया शर्मा", {{"प्रिया शर्मा", false}}},
    {"Vietnamese, marks apart",
     "DejaVu Serif",
     "Nguye\xCC\x82\xCC\x83n Ho\xCC\x82\xCC\x80ng",
     {{"Nguye\xCC\x82\xCC\x83n Ho\xCC\x82\xCC\x80ng", false}}},
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.label;
}

FontRequest RequestFor(const char* face) {
  FontRequest request;
  request.face = face;
  request.pixel_height = kEm;
  return request;
}

std::u32string Characters(const std::string& utf8) {
  return decode_box_text(utf8_to_box_text(utf8)).characters;
}

// The font a run is drawn in: the face's own file where it has every letter, else fontconfig's font alike
// that has them.
FaceFile RunFont(const FontRequest& request, const std::string& run) {
  std::u32string letters;
  for (const char32_t c : Characters(run))
    if (c != U' ') letters += c;
  const FaceFile own = *match_face(request.face, false, false);
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  FT_Face face = nullptr;
  FT_New_Face(library, own.path.c_str(), own.index, &face);
  bool has_all = true;
  for (const char32_t c : letters) has_all = has_all && FT_Get_Char_Index(face, c) != 0;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (has_all) return own;
  return *font_file_with(letters, own);
}

struct Expected {
  std::vector<std::tuple<std::string, unsigned, int, int>> glyphs;  // font file, glyph, x, y below baseline
  std::vector<std::uint8_t> pixels;                                 // the glyphs' ink on a kWidth x kHeight
};
constexpr int kWidth = 400, kHeight = 60;
constexpr Point kPen{20, 40};

// The runs shaped straight by HarfBuzz, one after another, and their glyphs rendered by FreeType.
Expected ShapeDirectly(const NameCase& c) {
  const FontRequest request = RequestFor(c.face);
  Expected out;
  out.pixels.assign(kWidth * kHeight, 0);
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  hb_position_t pen = 0;
  for (const ScreenRun& run : c.runs) {
    const FaceFile file = RunFont(request, run.text);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, file.path.c_str(), file.index, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, kEm);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font, kLoadFlags);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, run.text, -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    EXPECT_EQ(hb_buffer_get_direction(buffer), run.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
      const int x = (pen + positions[i].x_offset + 32) >> 6;
      const int y = -((positions[i].y_offset + 32) >> 6);
      out.glyphs.emplace_back(file.path, infos[i].codepoint, x, y);
      pen += positions[i].x_advance;
      FT_Load_Glyph(face, infos[i].codepoint, kLoadFlags);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      const std::vector<std::uint8_t> ink = glyph_ink(bitmap);
      for (unsigned gy = 0; gy < bitmap.rows; ++gy) {
        for (unsigned gx = 0; gx < bitmap.width; ++gx) {
          const int px = kPen.x + x + face->glyph->bitmap_left + static_cast<int>(gx);
          const int py = kPen.y + y - face->glyph->bitmap_top + static_cast<int>(gy);
          if (ink[gy * bitmap.width + gx] && px >= 0 && px < kWidth && py >= 0 && py < kHeight)
            out.pixels[static_cast<std::size_t>(py * kWidth + px)] = 1;
        }
      }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return out;
}

class ShapedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShapedNames, GlyphsAreThoseOfItsRunsShapedInScreenOrder) {
  const NameCase& c = GetParam();
  const Expected expected = ShapeDirectly(c);
  const auto laid = shape_line(RequestFor(c.face), Characters(c.name));
  std::vector<std::tuple<std::string, unsigned, int, int>> glyphs;
  for (const ShapedGlyph& g : laid->glyphs)
    glyphs.emplace_back(laid->faces[static_cast<std::size_t>(g.face)].path, g.glyph, g.x, g.y);
  EXPECT_EQ(glyphs, expected.glyphs);
  EXPECT_TRUE(laid->whole);
}

// What the screen and the paper get: the same ink as the direct shaping, in both depths.
TEST_P(ShapedNames, DrawnOnScreenAndPaperAsShaped) {
  const NameCase& c = GetParam();
  const Expected expected = ShapeDirectly(c);
  const std::unique_ptr<Font> font = Font::open(RequestFor(c.face));
  ASSERT_NE(font, nullptr);
  const std::string text = utf8_to_box_text(c.name);
  const Rect all{0, 0, kWidth, kHeight};

  std::vector<std::uint8_t> screen(kWidth * kHeight, 0);
  draw_box_text(*font, Surface8{screen.data(), kWidth, kHeight, kWidth}, all, kPen, 1, text);
  EXPECT_EQ(screen, expected.pixels) << "screen";

  std::vector<std::uint8_t> paper(3 * kWidth * kHeight, 0xFF);
  draw_box_text(*font, Surface24{paper.data(), kWidth, kHeight, 3 * kWidth}, all, kPen, Rgb{0, 0, 0}, text);
  std::vector<std::uint8_t> inked(kWidth * kHeight, 0);
  for (std::size_t i = 0; i < inked.size(); ++i) inked[i] = paper[3 * i] == 0 ? 1 : 0;
  EXPECT_EQ(inked, expected.pixels) << "paper";
  EXPECT_TRUE(box_text_drawn_whole(*font, text));
}

INSTANTIATE_TEST_SUITE_P(Names, ShapedNames, ::testing::ValuesIn(kNames));

}  // namespace
}  // namespace plat
