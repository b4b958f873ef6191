/*
 * Copies a stream's picture into the background bitmap and swaps the display's current palette for
 * a stream's own.
 */
#include "preschool/runtime/engine/stream_frames.h"

#include "preschool/core/engine.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

void back_compose(Media& media, const Dib& picture, int x, int y) {
  if (!media.display.background || media.debug.imager_debug || picture.empty()) return;
  // Both rectangles include their last column and row, hence the minus 1: a picture 10 wide at x 5
  // covers 5 to 14.
  const Rect32 into{x, y, x + picture.width - 1, y + picture.height - 1};
  const Rect32 from{0, 0, picture.width - 1, picture.height - 1};
  dibit_move(*media.display.background, into, picture, from);
}

std::optional<plat::Palette> select_stream_palette(Media& media,
                                                   const std::optional<plat::Palette>& palette) {
  // Saved before it is overwritten, so the caller can pass it back later to undo the change.
  std::optional<plat::Palette> before = media.display.palette;
  media.display.palette = palette;
  if (palette) media.engine.platform.display().set_palette(0, *palette);
  return before;
}

}  // namespace pebbrin
