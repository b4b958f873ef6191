// One step of each palette effect, on the working palette; the display layer shows the result and paces the
// steps.
#pragma once

#include "adventure/pictures/palette_bytes.h"

namespace vorrit {

// Darkens every component by 8 (not below 0); true once all are 0.
bool FadeOutStep(PaletteBytes& working);

// Moves each component of the changeable entries towards `target` (by 20, 6, 3 or 1 as the gap shrinks); true
// once they all equal their targets.
bool FadeInStep(PaletteBytes& working, const PaletteBytes& target);

struct CycleRange {
  int low = 0;
  int high = 255;
  int first_entry = 0;
  int end_entry = 0;
  int direction = 0;  // 1 down (entries first to end-1), 0 up (first to end inclusive)
  int component = 0;  // 0 red, 1 green, 2 blue
  int step = 1;
};

// Moves one component of a range of entries, wrapping from `low` to `high` (down) or `high` to `low` (up).
void CyclePaletteStep(PaletteBytes& working, const CycleRange& range);

}  // namespace vorrit
