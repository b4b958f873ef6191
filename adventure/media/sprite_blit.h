// Clip sprites on 640x480 pictures: where a frame lands, drawing it with a transparent key, and copying
// rectangles between pictures. Everything is clipped to the picture on all four sides.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace vorrit {

enum class BlitMode : std::uint8_t {
  Draw,   // the sprite's opaque pixels are written
  Erase,  // 0 is written where the sprite is opaque (an erase marks its pixels)
};

// The rectangle a w x h sprite at (x, y) covers: rows y to y + h - 1, moved up so that its bottom row is row
// 479 when it would pass it.
plat::Rect PlaceSprite(int x, int y, int width, int height);

// Draws a sprite whose first stored row is its bottom row into `target` (640 x 480) within the rectangle
// PlaceSprite gives; pixels equal to `key` are skipped. Answers that rectangle.
plat::Rect BlitKeyed(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> target, int x, int y,
                     int width, int height, std::uint8_t key, BlitMode mode);

// The part of `r` on the 640 x 480 picture.
plat::Rect ClipToScreen(plat::Rect r);
// The smallest rectangle holding both (an empty one adds nothing).
plat::Rect UnionRect(plat::Rect a, plat::Rect b);
// Copies the rows of `r` (clipped) from one 640 x 480 picture to another.
void CopyRect(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, plat::Rect r);

}  // namespace vorrit
