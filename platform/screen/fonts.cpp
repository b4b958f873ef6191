/*
 * Renders a font's 256 character bytes to one-bit ink when it is opened, then measures and draws
 * text from those stored glyphs without FreeType. Font::open takes a prepared font if there is
 * one; otherwise open_unprepared chooses a file, loads its face, derives the metrics and fills the
 * glyph table. The face is closed before that returns, and the measuring and drawing methods only
 * read the finished Font.
 */
#include "platform/screen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "platform/screen/font_match.h"
#include "platform/screen/font_preparation.h"
#include "platform/screen/glyph_ink.h"

#ifndef TITLES_FONT_DIR
// Used when the build sets no directory; being relative, it is looked up from the working
// directory.
#define TITLES_FONT_DIR "platform/fonts"
#endif

namespace plat {
namespace {

std::atomic<bool> g_bundled_only{false};

// One FreeType library for the process; fonts keep no face open after they are measured. A library is not
// safe for two threads at once (a FontPreparation's and the program's): faces are made and rendered under
// this lock.
std::mutex g_freetype;
FT_Library library() {
  // Initialised once, even with two threads arriving together. A failure stays as null, and
  // open_unprepared then returns no font.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, hence the casts for bytes
           // from 0x80 up.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Converts font units to pixels, rounding positive values to the nearest: 1825 units at 12 pixels
// and 2048 per em give (21900 + 1024) / 2048 = 11.
int scale(long units, int pixels, int units_per_em) {
  return static_cast<int>((units * pixels + units_per_em / 2) / units_per_em);
}

// Closes the face on every way out of open_unprepared, including the early returns.
class FaceHolder {
 public:
  ~FaceHolder() {
    if (face != nullptr) FT_Done_Face(face);
  }
  FT_Face face = nullptr;
};

}  // namespace

// Affects fonts opened from now on; those already open keep their glyphs.
void set_bundled_fonts_only(bool on) {
  g_bundled_only = on;
}
bool bundled_fonts_only() {
  return g_bundled_only;
}
std::string bundled_font_path() {
  return std::string(TITLES_FONT_DIR) + "/DejaVuSerif.ttf";
}

std::string_view substitute_face(std::string_view face) {
  static constexpr std::pair<std::string_view, std::string_view> kSubstitutes[] = {
      {"Times", "Liberation Serif"},    {"Times New Roman", "Liberation Serif"},
      {"Tms Rmn", "Liberation Serif"},  {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
      {"Courier", "Liberation Mono"},   {"Courier New", "Liberation Mono"},
  };
  for (const auto& [from, to] : kSubstitutes) {
    if (same_name(face, from)) return to;
  }
  // This result views the caller's own text and lives no longer than it does.
  return face;
}

Font::~Font() = default;

std::unique_ptr<Font> Font::open(const FontRequest& request) {
  // Null means that nothing was prepared or that the preparation failed; either way the font is
  // opened here.
  if (std::unique_ptr<Font> prepared = take_prepared_font(request)) return prepared;
  return open_unprepared(request, g_bundled_only);
}

std::unique_ptr<Font> Font::open_unprepared(const FontRequest& request, bool bundled_only) {
  if (request.pixel_height <= 0 || library() == nullptr) return nullptr;
  // Weights from 600 up ask for a bold file; 500 still gets a regular one.
  const bool bold = request.weight >= 600;
  FaceFile file{bundled_font_path(), 0, false, false};
  if (!bundled_only) {
    if (auto matched = match_face(request.face, bold, request.italic)) file = *matched;
  }
  // Declared before `holder`, so the face is closed while the lock is still held. The fontconfig
  // lookup above runs without it.
  const std::lock_guard lock(g_freetype);
  FaceHolder holder;
  if (FT_New_Face(library(), file.path.c_str(), file.index, &holder.face) != 0) {
    // A matched file that does not load falls back to the bundled one.
    file = {bundled_font_path(), 0, false, false};
    if (FT_New_Face(library(), file.path.c_str(), 0, &holder.face) != 0) return nullptr;
  }
  FT_Face face = holder.face;
  // Sets the em, not the line height, to the requested pixels; a width of 0 means the same as the
  // height.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixel_height)) != 0) return nullptr;

  std::unique_ptr<Font> font(new Font);
  font->file_ = file.path;
  font->request_ = request;
  font->underline_ = request.underline;
  // Keeps scale from dividing by zero for a face that states no em size.
  const int em = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const int h = request.pixel_height;
  FontMetrics& m = font->metrics_;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // FreeType reports version 0xFFFF when the font has no OS/2 table of its own.
  if (os2 != nullptr && os2->version != 0xFFFF) {
    // The windows ascent and descent, as the drawing library of the titles' era measured them.
    m.ascent = scale(os2->usWinAscent, h, em);
    m.descent = scale(os2->usWinDescent, h, em);
    if (hhea != nullptr) {
      // The line gap less whatever the Windows height already adds over the hhea height; Ascender
      // - Descender is a sum because Descender is negative. Line gap 100, Windows 2300 and hhea
      // 2250 leave 50 units, which is 1 pixel at 40 pixels and 2048 per em. A negative gap becomes
      // 0.
      const long gap =
          hhea->Line_Gap - ((os2->usWinAscent + os2->usWinDescent) - (hhea->Ascender - hhea->Descender));
      m.external_leading = std::max(0, scale(gap, h, em));
    }
  } else {
    // These sizes are in 64ths of a pixel and are rounded up, so 705 gives 12. The descender is
    // negative below the baseline, hence the sign change.
    m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    m.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  }
  m.height = m.ascent + m.descent;
  m.internal_leading = m.height - h;
  font->underline_thickness_ = std::max(1, scale(face->underline_thickness, h, em));
  // FreeType gives the centre of the line, so half the thickness is taken off to reach its top
  // row. With a centre 4 rows down and thickness 2, the top is row 3.
  font->underline_top_ =
      std::max(1, scale(-face->underline_position, h, em) - font->underline_thickness_ / 2);

  // Only a style the chosen file lacks is imitated. The bundled fallback is marked neither bold
  // nor italic, so it gets both when asked for.
  const bool embolden = bold && !file.bold;
  const bool slant = request.italic && !file.italic;
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& g = font->glyphs_[static_cast<std::size_t>(byte)];
    const char32_t code = cp1252_to_unicode(static_cast<std::uint8_t>(byte));
    // Index 0 is the font's missing-character glyph, used for undefined bytes and for characters
    // the face lacks.
    const FT_UInt index = code != 0 ? FT_Get_Char_Index(face, code) : 0;
    // Embedded bitmaps are refused so that there is an outline to thicken or slant. A glyph that
    // fails keeps its zero advance and empty ink, and draws nothing.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    // Both styles change the outline, so they have to come before rendering.
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (slant) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) continue;
    // Rounds 64ths to the nearest pixel: 600 becomes 632 >> 6 = 9.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    // The glyph keeps its own ink because the next load overwrites the slot.
    g.ink = glyph_ink(bitmap);
  }
  return font;
}

CharAbc Font::abc(std::uint8_t ch) const {
  const Glyph& g = glyphs_[ch];
  // A blank such as a space puts its whole advance into c. Either way a + b + c equals the
  // advance: left 1, width 6 and advance 9 give c = 2.
  if (g.width == 0) return {0, 0, g.advance};
  return {g.left, g.width, g.advance - g.left - g.width};
}

int Font::text_width(std::string_view text) const {
  int width = 0;
  for (char c : text) width += advance(static_cast<std::uint8_t>(c));
  return width;
}

template <class Surface, class Colour>
int Font::draw_on(const Surface& surface, Rect clip, Point pen, Colour colour, std::string_view text) const {
  // Limiting the clip to the surface is what keeps the pixel writes below within its memory.
  clip = intersect(clip, {0, 0, surface.width, surface.height});
  int x = pen.x;
  for (char c : text) {
    const Glyph& g = glyphs_[static_cast<std::uint8_t>(c)];
    for (int gy = 0; gy < g.rows; ++gy) {
      // `top` counts upwards from the baseline: with the pen at 20 and top 12, the first row is 8.
      const int y = pen.y - g.top + gy;
      if (y < clip.top || y >= clip.bottom) continue;
      for (int gx = 0; gx < g.width; ++gx) {
        const int px = x + g.left + gx;
        if (px >= clip.left && px < clip.right && g.ink[static_cast<std::size_t>(gy * g.width + gx)]) {
          surface.set(px, y, colour);
        }
      }
    }
    x += g.advance;
  }
  // Drawn once for the whole text, so it also runs under spaces and gaps; text without any advance
  // gets none.
  if (underline_ && x > pen.x) {
    for (int t = 0; t < underline_thickness_; ++t) {
      const int y = pen.y + underline_top_ + t;
      if (y < clip.top || y >= clip.bottom) continue;
      for (int px = std::max(pen.x, clip.left); px < std::min(x, clip.right); ++px)
        surface.set(px, y, colour);
    }
  }
  // Clipping does not shorten the result, so the caller can go on from the returned pen position.
  return x - pen.x;
}

int Font::draw(const Surface8& surface, Rect clip, Point pen, std::uint8_t colour,
               std::string_view text) const {
  return draw_on(surface, clip, pen, colour, text);
}

int Font::draw(const Surface24& surface, Rect clip, Point pen, Rgb colour, std::string_view text) const {
  return draw_on(surface, clip, pen, colour, text);
}

}  // namespace plat
