/*
 * Picks the colour table of the running application's canvas, or the fallback when there is none.
 */
#include "classroom/studio/paint/studio_palette.h"

#include "framework/app/mm_application.h"

const MMPalette& StudioCanvasPalette(const MMPalette& fallback) {
  if (MMCurrentApplication != nullptr && MMCurrentApplication->GetCanvas() != nullptr) {
    return MMCurrentApplication->GetCanvasPalette();
  }
  return fallback;
}

const MMPalette& StudioCanvasPalette() {
  // Static because a reference to it is returned.
  static const MMPalette black;
  return StudioCanvasPalette(black);
}
