// Box text (Windows-1252, with the host characters it keeps: code_page.h) measured and drawn on 24-bit
// or 8-bit pixels, for screen and paper alike. Text in the code page alone is drawn in the font's own
// letters; text that keeps a host character (a child's name in her script) is laid out whole by the shaper
// (shaped_text.h): in reading order, joined, its marks stacked, letters the face lacks from a font alike that
// has them, in every mode.
#pragma once

#include <string_view>

#include "platform/screen/fonts.h"
#include "platform/screen/raster.h"

namespace plat {

// The summed advance of the text.
int box_text_width(const Font& font, std::string_view text);
// How far the ink of the text's kept host characters reaches above and below the baseline (0 without any):
// a letter with two marks may stand higher than the font's own ascent.
int box_text_ink_above(const Font& font, std::string_view text);
int box_text_ink_below(const Font& font, std::string_view text);
// Whether every letter of the text is drawn as itself (a letter no font on the computer has shows as '?').
bool box_text_drawn_whole(const Font& font, std::string_view text);
// Draws with the baseline of the first character's pen at `pen`; returns the summed advance.
int draw_box_text(const Font& font, const Surface24& surface, Rect clip, Point pen, Rgb colour,
                  std::string_view text);
// The same on 8-bit pixels, in a palette index.
int draw_box_text(const Font& font, const Surface8& surface, Rect clip, Point pen, std::uint8_t colour,
                  std::string_view text);

}  // namespace plat
