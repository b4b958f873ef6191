// Mixing two paint colours of the scrapbook's pots: the colours are mixed as light, then matched to the
// nearest of the palette's paint entries; a few pairs have colours chosen by hand.
#pragma once

#include "adventure/pictures/palette_bytes.h"

namespace vorrit {

inline constexpr int kFirstPaintEntry = 59;
inline constexpr int kLastPaintEntry = 106;

// The palette index of pot colour `a` mixed with current colour `b`; `a` itself when they are equal.
// Components of 0 in entries a and b are raised to 1 in `palette` (the mixing divides by them).
int MixPaletteColours(PaletteBytes& palette, int a, int b);

}  // namespace vorrit
