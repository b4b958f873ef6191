#include "platform/screen/box_text_drawing.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/screen/code_page.h"
#include "platform/screen/glyph_ink.h"

namespace plat {
namespace {

struct HostGlyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;  // rows x width, 1 where the pixel is drawn
};

// Asks for the family, weight and slant of the font file `like`, so that a character it lacks is drawn from
// one alike (a bold serif's from a bold serif).
void ask_alike(FcPattern* pattern, const std::string& like) {
  int count = 0;
  FcPattern* own = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(like.c_str()), 0, nullptr, &count);
  if (own == nullptr) return;
  FcChar8* family = nullptr;
  int value = 0;
  if (FcPatternGetString(own, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
    FcPatternAddString(pattern, FC_FAMILY, family);
  if (FcPatternGetInteger(own, FC_WEIGHT, 0, &value) == FcResultMatch)
    FcPatternAddInteger(pattern, FC_WEIGHT, value);
  if (FcPatternGetInteger(own, FC_SLANT, 0, &value) == FcResultMatch)
    FcPatternAddInteger(pattern, FC_SLANT, value);
  FcPatternDestroy(own);
}

// The file of a system font that has `code_point`, as like the font file `like` as one is, or nothing.
std::optional<std::pair<std::string, int>> font_file_with(char32_t code_point, const std::string& like) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  std::optional<std::pair<std::string, int>> found;
  if (pattern != nullptr && wanted != nullptr && FcCharSetAddChar(wanted, code_point)) {
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    ask_alike(pattern, like);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcCharSet* has = nullptr;
      FcChar8* file = nullptr;
      int index = 0;
      // The best match may still lack the character when no installed font has it.
      if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
          FcCharSetHasChar(has, code_point) &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found.emplace(reinterpret_cast<const char*>(file), index);
      }
      FcPatternDestroy(match);
    }
  }
  if (wanted != nullptr) FcCharSetDestroy(wanted);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return found;
}

std::optional<HostGlyph> render_from(const std::pair<std::string, int>& file, char32_t code_point,
                                     int pixel_height) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  std::optional<HostGlyph> glyph;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.first.c_str(), file.second, &face) == 0 &&
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_height)) == 0 &&
      FT_Get_Char_Index(face, code_point) != 0 &&
      FT_Load_Char(face, code_point, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    HostGlyph g;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.ink = glyph_ink(bitmap);
    glyph = std::move(g);
  }
  if (face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return glyph;
}

// A host character drawn from the font's own file where it has it (the bundled DejaVu has the Latin letters
// with marks of Vietnamese, Polish and the like), else, unless every text is drawn in the bundled font alone,
// from a system font that has it, of the same family, weight and slant where one does.
std::optional<HostGlyph> render(const std::string& own_file, char32_t code_point, int pixel_height,
                                bool bundled_only) {
  if (auto glyph = render_from({own_file, 0}, code_point, pixel_height)) return glyph;
  if (bundled_only) return std::nullopt;
  const auto file = font_file_with(code_point, own_file);
  if (!file) return std::nullopt;
  return render_from(*file, code_point, pixel_height);
}

// A host character's glyph at the font's size; nothing where no font has it (where every text is drawn in the
// bundled font alone, as in tests and headless runs, where that font has it not), so that it shows as the
// font's '?'.
const HostGlyph* host_glyph(const Font& font, char32_t code_point) {
  const bool bundled_only = bundled_fonts_only();
  static std::mutex lock;
  static std::map<std::tuple<bool, std::string, int, char32_t>, std::optional<HostGlyph>> made;
  const int height = font.metrics().height - font.metrics().internal_leading;
  const std::lock_guard held(lock);
  auto [at, added] = made.try_emplace({bundled_only, font.file(), height, code_point});
  if (added)
    at->second = render(font.file(), code_point, height > 0 ? height : font.metrics().height, bundled_only);
  return at->second ? &*at->second : nullptr;
}

template <class Surface, class Colour>
void draw_glyph(const HostGlyph& g, const Surface& surface, Rect clip, Point pen, Colour colour) {
  for (int gy = 0; gy < g.rows; ++gy) {
    const int y = pen.y - g.top + gy;
    if (y < clip.top || y >= clip.bottom) continue;
    for (int gx = 0; gx < g.width; ++gx) {
      const int x = pen.x + g.left + gx;
      if (x >= clip.left && x < clip.right && g.ink[static_cast<std::size_t>(gy * g.width + gx)])
        surface.set(x, y, colour);
    }
  }
}

// Walks the text as runs of the font's letters and single kept host characters.
template <class Run, class Host>
void walk(std::string_view text, Run run, Host host) {
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto kept = host_character_at(text, pos);
    if (!kept) {
      ++pos;
      continue;
    }
    run(text.substr(start, pos - start));
    host(kept->code_point);
    pos += kept->length;
    start = pos;
  }
  run(text.substr(start));
}

}  // namespace

int box_text_width(const Font& font, std::string_view text) {
  int width = 0;
  walk(
      text, [&](std::string_view letters) { width += font.text_width(letters); },
      [&](char32_t code_point) {
        const HostGlyph* glyph = host_glyph(font, code_point);
        width += glyph ? glyph->advance : font.advance('?');
      });
  return width;
}

int box_text_ink_above(const Font& font, std::string_view text) {
  int above = 0;
  walk(
      text, [](std::string_view) {},
      [&](char32_t code_point) {
        if (const HostGlyph* glyph = host_glyph(font, code_point)) above = std::max(above, glyph->top);
      });
  return above;
}

int box_text_ink_below(const Font& font, std::string_view text) {
  int below = 0;
  walk(
      text, [](std::string_view) {},
      [&](char32_t code_point) {
        if (const HostGlyph* glyph = host_glyph(font, code_point))
          below = std::max(below, glyph->rows - glyph->top);
      });
  return below;
}

bool box_text_drawn_whole(const Font& font, std::string_view text) {
  bool whole = true;
  walk(
      text, [](std::string_view) {},
      [&](char32_t code_point) { whole = whole && host_glyph(font, code_point) != nullptr; });
  return whole;
}

namespace {
template <class Surface, class Colour>
int draw_any(const Font& font, const Surface& surface, Rect clip, Point pen, Colour colour,
             std::string_view text) {
  clip = intersect(clip, {0, 0, surface.width, surface.height});
  int x = pen.x;
  walk(
      text,
      [&](std::string_view letters) {
        x += font.draw(surface, clip, {x, pen.y}, colour, letters);
      },
      [&](char32_t code_point) {
        if (const HostGlyph* glyph = host_glyph(font, code_point)) {
          draw_glyph(*glyph, surface, clip, {x, pen.y}, colour);
          x += glyph->advance;
        } else {
          x += font.draw(surface, clip, {x, pen.y}, colour, "?");
        }
      });
  return x - pen.x;
}
}  // namespace

int draw_box_text(const Font& font, const Surface24& surface, Rect clip, Point pen, Rgb colour,
                  std::string_view text) {
  return draw_any(font, surface, clip, pen, colour, text);
}

int draw_box_text(const Font& font, const Surface8& surface, Rect clip, Point pen, std::uint8_t colour,
                  std::string_view text) {
  return draw_any(font, surface, clip, pen, colour, text);
}

}  // namespace plat
