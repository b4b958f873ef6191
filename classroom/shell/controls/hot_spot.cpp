/*
 * Treats two areas as one button: while the mouse button is held over either, each further event
 * posts the command again, and a null area never counts as hit.
 */
#include "classroom/shell/controls/hot_spot.h"

#include "classroom/shell/controls/click_handlers.h"
#include "framework/scene/artists/mm_artist.h"

namespace {

bool Inside(MMArtist* artist, const MMInputEvent& event) {
  return artist != nullptr && artist->HitTestGlobal({event.x, event.y}) != 0;
}
}  // namespace

HotSpot::HotSpot(MMArtist* first, MMArtist* second, MMCommand* command)
    : MMInteractor(command, StandardCursor()), areas_{first, second} {}

int HotSpot::HandleEvent(const MMInputEvent& event) {
  if (enabled == 0 || (event.flags & (kMMPressedNow | kMMButtonDown)) == 0) return 0;
  if (!Inside(areas_[0], event) && !Inside(areas_[1], event)) return 0;
  pressed = 1;
  Fire();
  return 0;
}
