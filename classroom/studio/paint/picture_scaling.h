// Resampling an 8-bit picture to another size through a colour matcher. A source at least twice the target
// in both directions is box-averaged (each source pixel counts once, towards the target pixel its centre
// falls in); anything else is area-weighted in 16.16 fixed point with every target pixel taking the share of
// each source pixel that covers it, and matched with error diffusion.
#pragma once

#include <cstdint>

#include "classroom/studio/paint/colour_matcher.h"
#include "framework/graphics/pixel_buffer.h"

// (a * b) >> 16 and (a << 16) / b in 16.16 fixed point over a 64-bit intermediate; a division by 0 gives 0.
std::int32_t FixedMul(std::int32_t a, std::int32_t b);
std::int32_t FixedDiv(std::int32_t a, std::int32_t b);

// Scales `source` into `target`. Source pixels equal to `transparentIndex` count as transparent; a source
// pixel equal to `keepIndex` (-1: none) forces its target pixel to that index. A null source palette means
// the matcher's. 1, or 0 when memory is short or a buffer is empty.
int ScalePicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette* sourcePalette,
                 int transparentIndex, const MMPixelBuffer& target, int keepIndex);

// The two ways, for callers and tests that want one of them.
int ShrinkPicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette& sourcePalette,
                  int transparentIndex, const MMPixelBuffer& target, int keepIndex);
int AreaScalePicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette& sourcePalette,
                     int transparentIndex, const MMPixelBuffer& target, int keepIndex);
