// The colour table of the application's canvas: what fills judge colours by and what the studio's own
// surfaces are made with. Outside a running application (a tool run on its own) the given fallback stands in.
#pragma once

#include "framework/graphics/palette.h"

const MMPalette& StudioCanvasPalette(const MMPalette& fallback);
// The same, with an all-black table as the fallback.
const MMPalette& StudioCanvasPalette();
