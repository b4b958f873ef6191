#include "datakit/adventure/glyph_sheet_writer.h"

#include <string_view>

namespace datakit::adv {

std::optional<plat::Point> glyph_cell(std::uint8_t c) {
  constexpr std::string_view kPunctuation = " .\0!?,";
  constexpr int kPunctuationX[] = {1, 19, 39, 58, 77, 96};
  if (c >= 'a' && c <= 'z') return plat::Point{1 + 19 * (c - 'a'), 1};
  if (c >= '0' && c <= '9') return plat::Point{1 + 19 * (c - '0'), 25};
  if (c >= 'A' && c <= 'Z') return plat::Point{1 + 19 * (c - 'A'), 49};
  for (std::size_t i = 0; i < 6; ++i) {
    if (static_cast<std::uint8_t>(kPunctuation[i]) == c) return plat::Point{kPunctuationX[i], 73};
  }
  return std::nullopt;
}

std::uint8_t glyph_pixel(std::uint8_t c, int col, int row) {
  if ((col * 5 + row * 3 + c) % 11 < 3) return 0;
  if ((col + row + c) % 13 == 0) return 255;
  return kGlyphPaper;
}

IndexedPicture glyph_sheet() {
  IndexedPicture sheet(640, 100, kGlyphPaper);
  sheet.palette = ramp_palette(3);
  for (int c = 0; c < 256; ++c) {
    const auto cell = glyph_cell(static_cast<std::uint8_t>(c));
    if (!cell) continue;
    for (int row = 0; row < 23; ++row)
      for (int col = 0; col < 17; ++col)
        sheet.at(cell->x + col, cell->y + row) = glyph_pixel(static_cast<std::uint8_t>(c), col, row);
  }
  return sheet;
}

}  // namespace datakit::adv
