// Fonts by face, pixel height, weight, italic and underline, drawn non-antialiased in one palette index onto
// 8-bit memory. Faces of the titles' era are matched to free look-alikes (Liberation Serif for "Times", ...)
// through fontconfig; with bundled-only mode (tests, headless runs) every face is the one font shipped in
// platform/fonts, so text looks the same on every machine. Text is bytes in the Windows-1252 character set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/code_page.h"
#include "platform/screen/raster.h"
#include "platform/types.h"

namespace plat {

struct FontRequest {
  std::string face;
  int pixel_height = 0;  // height of the characters (the em), in pixels
  int weight = 400;      // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
};

// In pixels, as the titles' drawing library gave them: height = ascent + descent; internal leading = height
// minus the character height; external leading = the gap the font asks for between lines.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int internal_leading = 0;
  int external_leading = 0;
};

// A character's ink: a = from the pen to the ink's left edge (negative when it overhangs to the left), b =
// ink width, c = from the ink's right edge to the next pen position (negative when it overhangs to the
// right).
struct CharAbc {
  int a = 0;
  int b = 0;
  int c = 0;
};

// Every face resolves to the bundled font while this is on (the headless backend turns it on).
void set_bundled_fonts_only(bool on);
bool bundled_fonts_only();
// The file of the bundled font.
std::string bundled_font_path();
// The free face that stands in for a face of the titles' era, or the face itself when none is listed.
std::string_view substitute_face(std::string_view face);

class Font {
 public:
  // Null when no font file could be loaded at all (not even the bundled one) or the height is not positive.
  // A font a FontPreparation made for the same request is handed out instead (font_preparation.h).
  static std::unique_ptr<Font> open(const FontRequest& request);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontMetrics& metrics() const { return metrics_; }
  // The font file used, for diagnostics.
  const std::string& file() const { return file_; }
  // What the font was opened for.
  const FontRequest& request() const { return request_; }
  // Pen advance of one character.
  int advance(std::uint8_t ch) const { return glyphs_[ch].advance; }
  CharAbc abc(std::uint8_t ch) const;
  // Sum of the advances.
  int text_width(std::string_view text) const;
  // Draws with the baseline of the first character's pen at `pen`; returns the summed advance.
  int draw(const Surface8& surface, Rect clip, Point pen, std::uint8_t colour, std::string_view text) const;
  // The same on 24-bit pixels.
  int draw(const Surface24& surface, Rect clip, Point pen, Rgb colour, std::string_view text) const;

 private:
  struct Glyph {
    int advance = 0;
    int left = 0;  // ink's left edge from the pen
    int top = 0;   // ink's top row above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> ink;  // rows x width, 1 where the pixel is drawn
  };
  friend class FontPreparation;
  Font() = default;
  // Matches the face and renders the glyphs, as in the given mode.
  static std::unique_ptr<Font> open_unprepared(const FontRequest& request, bool bundled_only);
  template <class Surface, class Colour>
  int draw_on(const Surface& surface, Rect clip, Point pen, Colour colour, std::string_view text) const;

  std::string file_;
  FontRequest request_;
  FontMetrics metrics_;
  bool underline_ = false;
  int underline_top_ = 0;  // rows below the baseline
  int underline_thickness_ = 1;
  std::array<Glyph, 256> glyphs_;
};

}  // namespace plat
