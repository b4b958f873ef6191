/*
 * Makes two sheets for the bitmap font, one of computed patterns and one of readable letters. Both
 * go through the 256 character codes, take each place from glyph_cell and skip codes without a
 * cell, so they share one layout.
 */
#include "datakit/adventure/glyph_sheet_writer.h"

#include <memory>
#include <string_view>

#include "platform/screen/fonts.h"
#include "platform/screen/raster.h"

namespace datakit::adv {

std::optional<plat::Point> glyph_cell(std::uint8_t c) {
  constexpr std::string_view kPunctuation = " .\0!?,";
  constexpr int kPunctuationX[] = {1, 19, 39, 58, 77, 96};
  // Cells are 19 pixels apart and 17 wide, which leaves a gap of two: 'c' starts at 1 + 38 = 39.
  if (c >= 'a' && c <= 'z') return plat::Point{1 + 19 * (c - 'a'), 1};
  if (c >= '0' && c <= '9') return plat::Point{1 + 19 * (c - '0'), 25};
  if (c >= 'A' && c <= 'Z') return plat::Point{1 + 19 * (c - 'A'), 49};
  for (std::size_t i = 0; i < 6; ++i) {
    if (static_cast<std::uint8_t>(kPunctuation[i]) == c) return plat::Point{kPunctuationX[i], 73};
  }
  return std::nullopt;
}

std::uint8_t glyph_pixel(std::uint8_t c, int col, int row) {
  // Ink is tested first and wins where both rules hold. For 'a' (97) at (0, 0), 97 % 11 is 9 and
  // 97 % 13 is 6, so the pixel is paper.
  if ((col * 5 + row * 3 + c) % 11 < 3) return 0;
  if ((col + row + c) % 13 == 0) return 255;
  return kGlyphPaper;
}

IndexedPicture glyph_sheet() {
  IndexedPicture sheet(640, 100, kGlyphPaper);
  sheet.palette = ramp_palette(3);
  // The counter is an int because a byte would wrap at 255 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const auto cell = glyph_cell(static_cast<std::uint8_t>(c));
    if (!cell) continue;
    for (int row = 0; row < 23; ++row)
      for (int col = 0; col < 17; ++col)
        sheet.at(cell->x + col, cell->y + row) = glyph_pixel(static_cast<std::uint8_t>(c), col, row);
  }
  return sheet;
}

std::optional<IndexedPicture> lettered_glyph_sheet() {
  constexpr int kCellWidth = 17, kCellHeight = 23;
  // Must come before the font is opened, and is not switched back here.
  plat::set_bundled_fonts_only(true);
  plat::FontRequest request;
  request.face = "DejaVu Serif";
  request.pixel_height = 21;
  request.weight = 700;
  const std::unique_ptr<plat::Font> font = plat::Font::open(request);
  if (!font) return std::nullopt;
  IndexedPicture sheet(640, 100, kGlyphPaper);
  sheet.palette = ramp_palette(3);
  const plat::Surface8 surface{sheet.pixels.data(), sheet.width, sheet.height, sheet.width};
  // With a descent of 4 the baseline is row 18, leaving rows 19 to 22 for the tails.
  const int baseline = kCellHeight - 1 - font->metrics().descent;
  for (int c = 0; c < 256; ++c) {
    const auto cell = glyph_cell(static_cast<std::uint8_t>(c));
    if (!cell) continue;
    const char shown = c == 0 ? '_' : static_cast<char>(c);
    const std::string_view text(&shown, 1);
    const int x = cell->x + (kCellWidth - font->text_width(text)) / 2;
    font->draw(surface, {cell->x, cell->y, cell->x + kCellWidth, cell->y + kCellHeight},
               {x, cell->y + baseline}, 0, text);
  }
  return sheet;
}

}  // namespace datakit::adv
