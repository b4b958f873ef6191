// The bitmap font: 17 x 23 cells on a 640-wide glyph sheet, ink where the sheet holds colour 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/types.h"

namespace vorrit {

inline constexpr int kGlyphWidth = 17;
inline constexpr int kGlyphHeight = 23;
inline constexpr int kGlyphAdvance = 16;
inline constexpr int kSmallGlyphAdvance = 8;
inline constexpr int kGlyphSheetWidth = 640;
inline constexpr std::uint8_t kTextCursorChar = 0;

// The top-left corner of a character's cell on the sheet, or nullopt for a character without a glyph.
std::optional<plat::Point> GlyphOrigin(std::uint8_t c);

// Draws the cell at `origin` of `sheet` onto `target` (rows of `row_length` bytes) at (x, y) in `colour`:
// full size takes sheet pixels of 0 as ink; half size takes 0 and 255, every second pixel. Pixels outside
// the target are left out.
void DrawGlyphCell(std::span<const std::uint8_t> sheet, plat::Point origin, int x, int y, std::uint8_t colour,
                   int row_length, std::span<std::uint8_t> target, bool half);

}  // namespace vorrit
