/*
 * Picks one of two ways for each text: the font's own letters, or the shaper once the text holds a
 * host character. Measuring and drawing go by the same test and the same shaping call, so they
 * agree on the layout. No shaped line is kept here; each call asks for it again.
 */
#include "platform/screen/box_text_drawing.h"

#include <memory>

#include "platform/screen/code_page.h"
#include "platform/screen/letter_groups.h"
#include "platform/screen/shaped_text.h"

namespace plat {
namespace {

// Text in the code page alone (the titles' own words, Latin names) is drawn with the font's own letters, as
// it always was; text holding a kept host character is laid out whole by the shaper.
bool holds_host_character(std::string_view text) {
  for (std::size_t pos = text.find(kHostCharacterMark); pos != std::string_view::npos;
       pos = text.find(kHostCharacterMark, pos + 1)) {
    // The mark alone does not decide: where no host character is found at it, the search goes on
    // one byte further.
    if (host_character_at(text, pos)) return true;
  }
  return false;
}

std::shared_ptr<const ShapedText> shaped(const Font& font, std::string_view text) {
  return shape_line(font.request(), decode_box_text(text).characters);
}

template <class Surface, class Colour>
int draw_any(const Font& font, const Surface& surface, Rect clip, Point pen, Colour colour,
             std::string_view text) {
  if (!holds_host_character(text)) return font.draw(surface, clip, pen, colour, text);
  const auto line = shaped(font, text);
  draw_shaped(*line, surface, clip, pen, colour);
  // The same advance that box_text_width gives for this text, so a caller can place what follows
  // by either.
  return line->advance;
}

}  // namespace

int box_text_width(const Font& font, std::string_view text) {
  if (!holds_host_character(text)) return font.text_width(text);
  return shaped(font, text)->advance;
}

int box_text_ink_above(const Font& font, std::string_view text) {
  return holds_host_character(text) ? shaped(font, text)->ink_above : 0;
}

int box_text_ink_below(const Font& font, std::string_view text) {
  return holds_host_character(text) ? shaped(font, text)->ink_below : 0;
}

bool box_text_drawn_whole(const Font& font, std::string_view text) {
  // Text without host characters counts as whole without asking the shaper.
  return !holds_host_character(text) || shaped(font, text)->whole;
}

int draw_box_text(const Font& font, const Surface24& surface, Rect clip, Point pen, Rgb colour,
                  std::string_view text) {
  return draw_any(font, surface, clip, pen, colour, text);
}

int draw_box_text(const Font& font, const Surface8& surface, Rect clip, Point pen, std::uint8_t colour,
                  std::string_view text) {
  return draw_any(font, surface, clip, pen, colour, text);
}

}  // namespace plat
