// What special stream frames do to the display beyond the sprite's own picture: a frame composed into the
// background so that it stays when the sprite moves on, and the palette a stream brings for its pictures.
#pragma once

#include <optional>

#include "platform/screen/display.h"

namespace pebbrin {

class Media;
class Dib;

// Draws the picture into the background itself at (x, y) ("back compose"); the sprite's frame is drawn over
// it as usual.
void back_compose(Media& media, const Dib& picture, int x, int y);
// Makes the palette the display's current one (shown at once) and answers the one in use before; nullopt
// keeps the display's colours and only forgets the current palette.
std::optional<plat::Palette> select_stream_palette(Media& media, const std::optional<plat::Palette>& palette);

}  // namespace pebbrin
