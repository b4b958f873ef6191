// The title's cursor shapes, drawn by program: one image for each cursor resource id 2 to 10.
#pragma once

#include "platform/screen/cursor.h"

namespace vorrit {

// The image for a cursor id; ids without a shape of their own get the arrow.
plat::CursorImage CursorImageFor(int id);

}  // namespace vorrit
