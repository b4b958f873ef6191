/*
 * Turns mouse events into a two-state button's press, drag and release. A matching press on the
 * target starts tracking, and the non-zero result then keeps the mouse captured until the release
 * ends it.
 */
#include "framework/scene/mm_button_interactor.h"

#include "framework/scene/artists/mm_two_state_artist.h"

int MMButtonInteractor::HitsTarget(const MMInputEvent& event) {
  return target_ != nullptr ? target_->HitTestGlobal({event.x, event.y}) : 0;
}

int MMButtonInteractor::HandleEvent(const MMInputEvent& event) {
  if (tracking_ != 0) {
    if ((event.flags & kMMReleasedNow) != 0) {
      // The filter gates the starting press alone; a release fires if it is over the target, and
      // elsewhere just restores the off state.
      if (HitsTarget(event) != 0) Fire();
      SetPressed(0);
      tracking_ = 0;
    } else {
      SetPressed(HitsTarget(event));
    }
  } else if ((event.flags & kMMPressedNow) != 0 && Matches(event) != 0 && HitsTarget(event) != 0) {
    SetPressed(1);
    tracking_ = 1;
  }
  return tracking_;
}

void MMButtonInteractor::SetTarget(MMArtist* target) {
  // An artist of another type gives null, and the button then hits nothing.
  target_ = dynamic_cast<MMTwoStateArtist*>(target);
}

void MMButtonInteractor::SetPressed(int on) {
  if (target_ != nullptr) target_->SetOn(on);
}
