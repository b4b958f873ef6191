// One line of text laid out as a reader of its script expects: cut into runs of one direction by the
// bidirectional algorithm (text_direction.h), each run's letters given to the face of the request that has
// them, else to a font of its family, weight and slant that has them (fontconfig), and shaped by HarfBuzz
// (joined, reordered, marks stacked where the font puts them). The faces are looked up the same way whether
// or not every face is the bundled one, so that a window and a headless run draw the same line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/font_match.h"
#include "platform/screen/fonts.h"
#include "platform/screen/raster.h"

namespace plat {

// A glyph rendered at one size: its ink from its origin, 1 where a pixel is drawn (rows x width).
struct GlyphInk {
  int left = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;
};

struct ShapedGlyph {
  int face = 0;                   // index into ShapedText::faces
  unsigned glyph = 0;             // the glyph's index in its face
  int x = 0;                      // where its origin stands from the line's pen, in pixels
  int y = 0;                      // below the baseline, in pixels
  std::size_t cluster = 0;        // the first character of the line it was shaped from
  const GlyphInk* ink = nullptr;  // kept for as long as the program runs
};

struct ShapedText {
  std::vector<FaceFile> faces;
  std::vector<ShapedGlyph> glyphs;  // left to right as they stand
  int advance = 0;                  // the pen's travel over the line, in pixels
  bool whole = true;                // every letter had a font (a letter none has is drawn as '?')
  int ink_above = 0;                // highest ink row above the baseline
  int ink_below = 0;                // lowest ink row below the baseline
};

// The line laid out at the request's size. Laid-out lines are kept for the next time they are asked.
std::shared_ptr<const ShapedText> shape_line(const FontRequest& request, std::u32string_view line);

// Draws a laid-out line with its origin's baseline at `pen`, clipped to `clip`.
void draw_shaped(const ShapedText& text, const Surface8& surface, Rect clip, Point pen, std::uint8_t colour);
void draw_shaped(const ShapedText& text, const Surface24& surface, Rect clip, Point pen, Rgb colour);

}  // namespace plat
