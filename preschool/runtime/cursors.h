// The title's four cursors, drawn by program: 10 the star (the default), 1 the moon, 2 the hand, 3 the glass.
#pragma once

#include "platform/screen/cursor.h"

namespace pebbrin {

inline constexpr int kStarCursor = 10;
inline constexpr int kMoonCursor = 1;
inline constexpr int kHandCursor = 2;
inline constexpr int kGlassCursor = 3;

// The image of one of the four cursors; any other id gives the star.
plat::CursorImage cursor_image(int id);

}  // namespace pebbrin
