// The display palette: taken from the first background, entry 0 forced to black and 255 to white, so that
// pixel values index it directly; pictures are switched to palette-index mode.
#pragma once

#include "platform/screen/display.h"
#include "preschool/runtime/display/dib.h"

namespace pebbrin {

class Media;

// The palette a picture's colour table gives, the entries it lacks black.
plat::Palette palette_of(const Dib& picture);
// Once, with a palette: entry 0 black, entry 255 white, the rest as they are, shown on the display.
void make_identity_palette(Media& media);
// On: the fixed colours of the display are given up to the title. Off: they come back.
void take_system_palette(Media& media, bool on);
// Every entry black, so that the next palette replaces every colour.
void blackout_system_palette(Media& media);
// The picture's colour table becomes the indices 0, 1, 2, ... of the display palette.
void use_palette_indices(Dib& picture);
// Unless option D: the display must show the palette's 256 colours; on a mismatch the error message and a
// quit request. Skipped on a display without palette.
void check_identity_palette(Media& media);
// Debug check of a picture's colour table against the palette; the first failure is shown.
void check_dib_palette(Media& media, const Dib& picture);
// The display gets its fixed colours back.
void release_palette_objects(Media& media);

}  // namespace pebbrin
