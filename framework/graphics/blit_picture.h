// Draws an uncompressed 8-bit image through a blit descriptor: clipping is done by whoever filled the
// descriptor; this applies scaling, mirroring, transparency (source value 0 not drawn) and the colour map.
#pragma once

#include "framework/graphics/pixel_buffer.h"
#include "framework/graphics/pixel_routines.h"

// The row routine one draw uses, chosen once from the colour map, the x step and transparency.
MMRowRoutine MMChooseRowRoutine(const MMBlitDescriptor& blit, bool transparent);

// True when every source pixel the descriptor names lies inside a width x height picture.
bool MMBlitStaysInside(const MMBlitDescriptor& blit, int width, int height);

void MMBlitPicture(const MMBlitDescriptor& blit, const MMPixelBuffer& source, bool transparent);
