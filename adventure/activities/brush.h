// The scrapbook's brush: square patches of paint along a line, leaving black outlines as they are.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace vorrit {

// Paints the part of the w x h patch at (x, y) that lies inside `limit` and the 640x480 picture: every pixel
// that is not black (0) takes `colour`.
void PaintPatch(std::span<std::uint8_t> picture, int x, int y, int w, int h, std::uint8_t colour,
                plat::Rect limit);

// Paints patches from (x0, y0) to (x1, y1), one per step along the longer axis, both ends included. Answers
// the rectangle that changed (the line's box grown by the patch), clipped to the picture.
plat::Rect BrushLine(std::span<std::uint8_t> picture, int x0, int y0, int x1, int y1, int w, int h,
                     std::uint8_t colour, plat::Rect limit);

}  // namespace vorrit
