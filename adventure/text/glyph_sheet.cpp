/*
 * Finds a character's cell on the glyph sheet and copies its ink pixels to a target in one colour.
 * GlyphOrigin supplies the corner that DrawGlyphCell starts from.
 */
#include "adventure/text/glyph_sheet.h"

namespace vorrit {

std::optional<plat::Point> GlyphOrigin(std::uint8_t c) {
  // Cells stand 19 pixels apart, so 'c' starts at 1 + 19 * 2 = 39.
  if (c >= 'a' && c <= 'z') return plat::Point{1 + 19 * (c - 'a'), 1};
  if (c >= 'A' && c <= 'Z') return plat::Point{1 + 19 * (c - 'A'), 49};
  if (c >= '0' && c <= '9') return plat::Point{1 + 19 * (c - '0'), 25};
  switch (c) {
    case ' ':
      return plat::Point{1, 73};
    case '.':
      return plat::Point{19, 73};
    case kTextCursorChar:
      return plat::Point{39, 73};
    case '!':
      return plat::Point{58, 73};
    case '?':
      return plat::Point{77, 73};
    case ',':
      return plat::Point{96, 73};
    default:
      return std::nullopt;
  }
}

void DrawGlyphCell(std::span<const std::uint8_t> sheet, plat::Point origin, int x, int y, std::uint8_t colour,
                   int row_length, std::span<std::uint8_t> target, bool half) {
  if (row_length <= 0) return;
  // A partial last row is not counted, which keeps the index below inside the target.
  const long rows = static_cast<long>(target.size() / static_cast<std::size_t>(row_length));
  for (int r = 0; r < kGlyphHeight; ++r) {
    for (int c = 0; c < kGlyphWidth; ++c) {
      const std::size_t from = static_cast<std::size_t>(origin.y + r) * kGlyphSheetWidth + origin.x + c;
      if (from >= sheet.size()) continue;
      const std::uint8_t ink = sheet[from];
      if (!(ink == 0 || (half && ink == 255))) continue;
      // Halving folds 17 x 23 pixels into 9 x 12, and a target pixel is coloured if one of the
      // sheet pixels that fall on it is ink.
      const int tx = x + (half ? c / 2 : c);
      const int ty = y + (half ? r / 2 : r);
      if (tx < 0 || ty < 0 || tx >= row_length || ty >= rows) continue;
      target[static_cast<std::size_t>(ty) * row_length + tx] = colour;
    }
  }
}

}  // namespace vorrit
