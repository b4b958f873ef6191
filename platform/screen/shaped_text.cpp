/*
 * Turns a line of text into placed glyph bitmaps and draws them. shape_line looks the line up
 * among those kept; otherwise LineLayout picks a face for each letter, splits the line into runs
 * of one direction, face and script, and has HarfBuzz shape them while FreeType renders the ink.
 * The caches of faces, font files and lines are function statics without locks of their own, so
 * they may be reached only while shape_line holds g_shaping. Drawing takes no lock, as it only
 * reads finished ink.
 */
#include "platform/screen/shaped_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/screen/glyph_ink.h"
#include "platform/screen/letter_groups.h"
#include "platform/screen/text_direction.h"

namespace plat {
namespace {

// HarfBuzz gets the same flags as the glyph loading, so advances are measured on the outlines that
// get drawn. Embedded bitmaps are left out because emboldening and slanting work best on outlines.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
constexpr std::size_t kKeptLines = 2048;

// Faces, glyphs and laid-out lines are shared by every thread that draws; FreeType's faces are not safe for
// two at once.
std::mutex g_shaping;

FT_Library ft_library() {
  // Set up once, on first use, and never shut down, so faces can still be released when the
  // program ends. Null if FreeType does not start.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// A font file at one pixel size, with HarfBuzz's font over it and the glyphs rendered so far.
struct SizedFace {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  std::map<std::tuple<unsigned, bool, bool>, GlyphInk> inks;  // by glyph, emboldened, slanted
  SizedFace() = default;
  // Not copyable, since a copy would release the same handles a second time.
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;
  ~SizedFace() {
    // The HarfBuzz font holds its own reference to the face, so both releases are needed before
    // FreeType frees it.
    if (hb != nullptr) hb_font_destroy(hb);
    if (ft != nullptr) FT_Done_Face(ft);
  }
  bool has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

// Null when the file does not load at that size.
SizedFace* sized_face(const FaceFile& file, int em) {
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<SizedFace>> faces;
  // The entry is made before loading, so a file that fails leaves a null behind and is not tried
  // again. Entries are never removed, which keeps the returned pointers and the inks inside them
  // valid.
  auto [at, added] = faces.try_emplace({file.path, file.index, em});
  if (added && ft_library() != nullptr) {
    auto face = std::make_unique<SizedFace>();
    if (FT_New_Face(ft_library(), file.path.c_str(), file.index, &face->ft) == 0 &&
        FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(em)) == 0) {
      // The size must be set before this, because HarfBuzz takes its scale from the face when the
      // font is created.
      face->hb = hb_ft_font_create_referenced(face->ft);
      hb_ft_font_set_load_flags(face->hb, kLoadFlags);
      at->second = std::move(face);
    }
  }
  return at->second.get();
}

const GlyphInk* ink_of(SizedFace& face, unsigned glyph, bool embolden, bool slant) {
  // A glyph that does not load or render keeps its default GlyphInk and is not tried again. Map
  // entries do not move, so laid-out lines can hold pointers to them while more glyphs are added.
  auto [at, added] = face.inks.try_emplace({glyph, embolden, slant});
  if (added && FT_Load_Glyph(face.ft, glyph, kLoadFlags) == 0) {
    FT_GlyphSlot slot = face.ft->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (slant) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
      GlyphInk& g = at->second;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
      // Copied out now, because the face has one slot and the next glyph loaded overwrites it.
      g.ink = glyph_ink(slot->bitmap);
    }
  }
  return &at->second;
}

bool bold_request(const FontRequest& request) {
  // The file search, the artificial emboldening and the key of kept lines all use this one
  // threshold. Weights 600 and 700 therefore share a kept line; a finer distinction elsewhere
  // would need the key to change too.
  return request.weight >= 600;
}

// The file that stands for the request's face: the one a window opens, in every mode.
FaceFile primary_file(const FontRequest& request) {
  static std::map<std::tuple<std::string, bool, bool>, FaceFile> found;
  const bool bold = bold_request(request);
  auto [at, added] = found.try_emplace({request.face, bold, request.italic});
  if (added) {
    const auto matched = match_face(request.face, bold, request.italic);
    // The bundled font is entered as neither bold nor italic, so shape_piece adds those styles
    // itself.
    at->second = matched ? *matched : FaceFile{bundled_font_path(), 0, false, false};
  }
  return at->second;
}

std::optional<FaceFile> fallback_file(const FaceFile& primary, std::u32string_view characters) {
  static std::map<std::tuple<std::string, int, std::u32string>, std::optional<FaceFile>> found;
  auto [at, added] = found.try_emplace({primary.path, primary.index, std::u32string(characters)});
  // A search that finds nothing is remembered as well, so a missing letter costs one search.
  if (added) at->second = font_file_with(characters, primary);
  return at->second;
}

// Characters every face passes over (joiners, selectors): no face needs to have them.
bool ignorable(char32_t c) {
  return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool covers(const SizedFace* face, std::u32string_view group) {
  // A face that did not load covers nothing, which sends the letter on to the next choice.
  return face != nullptr &&
         std::ranges::all_of(group, [&](char32_t c) { return ignorable(c) || face->has(c); });
}

bool common_only(std::u32string_view group) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  return std::ranges::all_of(group, [&](char32_t c) {
    const hb_script_t script = hb_unicode_script(unicode, c);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
  });
}

// Each character's script, those of every script (blanks, digits, marks) taking their neighbour's.
std::vector<hb_script_t> scripts_of(std::u32string_view line) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(line.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_INVALID;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const hb_script_t own = hb_unicode_script(unicode, line[i]);
    // Only a script of its own changes `last`; other characters take the one before them. Those at
    // the start of the line find none and stay INVALID for the pass below.
    if (own != HB_SCRIPT_COMMON && own != HB_SCRIPT_INHERITED && own != HB_SCRIPT_UNKNOWN) last = own;
    scripts[i] = last;
  }
  hb_script_t next = HB_SCRIPT_COMMON;
  // Going backwards gives the leading characters the script that follows: a bracket before a
  // Hebrew letter becomes Hebrew. A line with no script of its own ends up wholly COMMON.
  for (std::size_t i = line.size(); i-- > 0;) {
    if (scripts[i] == HB_SCRIPT_INVALID) {
      scripts[i] = next;
    } else {
      next = scripts[i];
    }
  }
  return scripts;
}

// Lays out one line, once: run() moves the result out. It keeps a reference to the request, which
// must outlive it, but copies the text, since choose_faces may overwrite letters. Overwriting
// never changes the length, so text_, face_of_ and the scripts share one index.
class LineLayout {
 public:
  LineLayout(const FontRequest& request, std::u32string_view line)
      : request_(request), em_(std::max(request.pixel_height, 1)), text_(line), face_of_(line.size(), 0) {
    // The primary face is always number 0; choose_faces and the '?' replacement rely on that.
    out_.faces.push_back(primary_file(request));
  }

  ShapedText run() {
    // Must come first, since the scripts and directions are read from the text with its '?'
    // replacements.
    choose_faces();
    const std::vector<hb_script_t> scripts = scripts_of(text_);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_position_t pen = 0;
    for (const DirectionRun& run : visual_runs(text_)) {
      std::vector<std::pair<std::size_t, std::size_t>> pieces;  // start, length: one face and one script
      for (std::size_t i = run.start; i < run.start + run.length; ++i) {
        // The empty test comes first, so the start of the line never looks at index -1. Faces 0 0
        // 1 1 0 in one script give the pieces (0,2), (2,2) and (4,1).
        if (pieces.empty() || face_of_[i] != face_of_[i - 1] || scripts[i] != scripts[i - 1])
          pieces.emplace_back(i, 0);
        ++pieces.back().second;
      }
      // HarfBuzz returns the glyphs of a right-to-left piece already in order from left to right,
      // so only the pieces themselves need turning round.
      if (run.right_to_left) std::ranges::reverse(pieces);
      for (const auto& [start, length] : pieces)
        shape_piece(buffer, start, length, run.right_to_left, scripts[start], pen);
    }
    hb_buffer_destroy(buffer);
    out_.advance = round_pixels(pen);
    for (const ShapedGlyph& g : out_.glyphs) {
      if (g.ink->rows == 0) continue;
      // `top` counts up from the baseline and `y` down. Ink with top 9 and 12 rows at y 0 reaches
      // 9 above and 3 below.
      out_.ink_above = std::max(out_.ink_above, g.ink->top - g.y);
      out_.ink_below = std::max(out_.ink_below, g.ink->rows - g.ink->top + g.y);
    }
    return std::move(out_);
  }

 private:
  // HarfBuzz's positions here are 64ths of a pixel; adding 32 rounds to the nearest.
  static int round_pixels(hb_position_t units) { return (units + 32) >> 6; }

  SizedFace* face(int index) { return sized_face(out_.faces[static_cast<std::size_t>(index)], em_); }

  int face_index(const FaceFile& file) {
    const auto at = std::ranges::find(out_.faces, file);
    if (at != out_.faces.end()) return static_cast<int>(at - out_.faces.begin());
    out_.faces.push_back(file);
    return static_cast<int>(out_.faces.size() - 1);
  }

  // Each letter with its marks goes to the first face that has all of them; blanks and the like stay in the
  // face before them where it has them. A letter no font has becomes '?'.
  void choose_faces() {
    int previous = -1;
    for (std::size_t i = 0; i < text_.size();) {
      std::size_t end = i + 1;
      while (end < text_.size() && joins_previous(text_[end - 1], text_[end])) ++end;
      const std::u32string_view group = std::u32string_view(text_).substr(i, end - i);
      int chosen = -1;
      // Staying in the previous face keeps a space or comma between two fallback letters from
      // breaking the piece. Letters with a script of their own try the primary face first.
      if (previous >= 0 && common_only(group) && covers(face(previous), group)) {
        chosen = previous;
      } else if (covers(face(0), group)) {
        chosen = 0;
      } else if (const auto file = fallback_file(out_.faces[0], group)) {
        const int index = face_index(*file);
        // The file is checked again through its loaded face, as it may fail to load at this size.
        if (covers(face(index), group)) chosen = index;
      }
      if (chosen < 0) {
        out_.whole = false;
        chosen = 0;
        // Each character of the group is replaced, so a letter with one mark becomes two '?' and
        // the indices still fit.
        std::fill(text_.begin() + static_cast<std::ptrdiff_t>(i),
                  text_.begin() + static_cast<std::ptrdiff_t>(end), U'?');
      }
      std::fill(face_of_.begin() + static_cast<std::ptrdiff_t>(i),
                face_of_.begin() + static_cast<std::ptrdiff_t>(end), chosen);
      previous = chosen;
      i = end;
    }
  }

  void shape_piece(hb_buffer_t* buffer, std::size_t start, std::size_t length, bool right_to_left,
                   hb_script_t script, hb_position_t& pen) {
    const int index = face_of_[start];
    SizedFace* sized = face(index);
    if (sized == nullptr) {
      out_.whole = false;
      return;
    }
    const FaceFile& file = out_.faces[static_cast<std::size_t>(index)];
    const bool embolden = bold_request(request_) && !file.bold;
    const bool slant = request_.italic && !file.italic;
    hb_buffer_clear_contents(buffer);
    // The whole line is passed with the piece's range, so the shaper sees the neighbours that
    // letter joining depends on, and clusters are indices into the line and not into the piece.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text_.data()),
                        static_cast<int>(text_.size()), static_cast<unsigned>(start),
                        static_cast<int>(length));
    // Clearing the buffer also dropped these properties, so they are set again for each piece.
    hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(sized->hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned k = 0; k < count; ++k) {
      ShapedGlyph g;
      g.face = index;
      g.glyph = infos[k].codepoint;
      g.cluster = infos[k].cluster;
      // The pen keeps its fractions and only the place of each glyph is rounded, so errors do not
      // add up: advances of 672 units, 10.5 pixels, put glyphs at 0, 11 and 21.
      g.x = round_pixels(pen + positions[k].x_offset);
      g.y = -round_pixels(positions[k].y_offset);
      g.ink = ink_of(*sized, g.glyph, embolden, slant);
      // Glyph 0 is the font's sign for a missing character, so the line counts as incomplete.
      if (g.glyph == 0) out_.whole = false;
      out_.glyphs.push_back(g);
      pen += positions[k].x_advance;
    }
  }

  const FontRequest& request_;
  int em_;
  std::u32string text_;
  std::vector<int> face_of_;
  ShapedText out_;
};

template <class Surface, class Colour>
void draw_on(const ShapedText& text, const Surface& surface, Rect clip, Point pen, Colour colour) {
  clip = intersect(clip, {0, 0, surface.width, surface.height});
  for (const ShapedGlyph& glyph : text.glyphs) {
    const GlyphInk& g = *glyph.ink;
    for (int gy = 0; gy < g.rows; ++gy) {
      // `pen` lies on the baseline: with pen.y 20 and top 9, the first row of ink lands on row 11.
      const int y = pen.y + glyph.y - g.top + gy;
      if (y < clip.top || y >= clip.bottom) continue;
      for (int gx = 0; gx < g.width; ++gx) {
        const int x = pen.x + glyph.x + g.left + gx;
        if (x >= clip.left && x < clip.right && g.ink[static_cast<std::size_t>(gy * g.width + gx)])
          surface.set(x, y, colour);
      }
    }
  }
}

}  // namespace

std::shared_ptr<const ShapedText> shape_line(const FontRequest& request, std::u32string_view line) {
  using Key = std::tuple<std::string, int, bool, bool, std::u32string>;
  static std::map<Key, std::shared_ptr<const ShapedText>> kept;
  // Held through the whole layout, since the lookups below it share their caches.
  const std::lock_guard lock(g_shaping);
  Key key{request.face, request.pixel_height, bold_request(request), request.italic, std::u32string(line)};
  if (const auto at = kept.find(key); at != kept.end()) return at->second;
  // When full, all lines are dropped at once; callers still holding one keep it alive through
  // their shared_ptr.
  if (kept.size() >= kKeptLines) kept.clear();
  auto shaped = std::make_shared<const ShapedText>(LineLayout(request, line).run());
  kept.emplace(std::move(key), shaped);
  return shaped;
}

void draw_shaped(const ShapedText& text, const Surface8& surface, Rect clip, Point pen, std::uint8_t colour) {
  draw_on(text, surface, clip, pen, colour);
}

void draw_shaped(const ShapedText& text, const Surface24& surface, Rect clip, Point pen, Rgb colour) {
  draw_on(text, surface, clip, pen, colour);
}

}  // namespace plat
