/*
 * Follows a press from button-down to release, with tracking_ telling the two phases apart.
 */
#include "classroom/shell/controls/toggle_click_handler.h"

int ToggleClickHandler::HandleEvent(const MMInputEvent& event) {
  if (enabled == 0) return 0;
  const bool inside = Inside(picture_, event) != 0;
  if (tracking_ != 0) {
    if ((event.flags & kMMReleasedNow) != 0) {
      if (inside) Fire();
      tracking_ = 0;
      Tell(SceneEvent::kClicked, -1);
      Tell(SceneEvent::kToggleLook, 0);
      return 0;
    }
    Tell(SceneEvent::kToggleLook, inside ? 1 : 0);
    return 1;
  }
  // Tracking starts only on a press inside, so pressing outside, dragging in and releasing does
  // not fire.
  if ((event.flags & kMMPressedNow) != 0 && Matches(event) != 0 && inside) {
    tracking_ = 1;
    Tell(SceneEvent::kToggleLook, 1);
    return 1;
  }
  return 0;
}
