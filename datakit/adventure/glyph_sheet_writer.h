// A glyph sheet for the adventure title's bitmap font: 640 x 100, each character's 17 x 23 cell filled with a
// pattern of its own, so that a test can tell which glyph was drawn where.
#pragma once

#include <cstdint>
#include <optional>

#include "datakit/adventure_picture.h"

namespace datakit::adv {

inline constexpr std::uint8_t kGlyphPaper = 200;  // neither ink (0) nor half-size ink (255)

// Where the sheet puts a character's cell (top-left corner), or nullopt for characters it has no cell for.
std::optional<plat::Point> glyph_cell(std::uint8_t c);
// The sheet's pixel at (col, row) of character c's cell: 0 (ink), 255 (ink at half size only) or paper.
std::uint8_t glyph_pixel(std::uint8_t c, int col, int row);

IndexedPicture glyph_sheet();

// A sheet of readable letters: each cell holds its character drawn in ink by the platform's font service (the
// bundled face, so the sheet is the same on every machine); cell 0, the text cursor, holds an underscore.
// nullopt when the font cannot be opened.
std::optional<IndexedPicture> lettered_glyph_sheet();

}  // namespace datakit::adv
