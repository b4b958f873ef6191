// Copies a rectangle of one picture into a rectangle of another: both are clamped to the play area and to
// their pictures and cut to the smaller of the two; a plain source is copied row by row, a run-length encoded
// (RLE8) source is decoded with runs of colour 255 left transparent.
#pragma once

#include "preschool/runtime/display/dib.h"
#include "preschool/runtime/display/rect32.h"

namespace pebbrin {

inline constexpr std::uint8_t kTransparentIndex = 255;

// Answers 1 when the source was RLE8, 0 for a plain source, -1 when nothing was copied (an empty overlap, a
// compressed or empty destination, an empty source). The RLE8 decoder stops at the end of the source bytes
// and never writes outside the destination rectangle.
int dibit_move(Dib& destination, Rect32 destination_rect, const Dib& source, Rect32 source_rect);

}  // namespace pebbrin
