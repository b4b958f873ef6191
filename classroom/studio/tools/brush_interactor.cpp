#include "classroom/studio/tools/brush_interactor.h"

#include "classroom/studio/tools/tool_palette.h"
#include "framework/tasks/mm_application_clock.h"

int BrushInteractor::HandleEvent(const MMInputEvent& event) {
  const MMPoint point{event.x, event.y};
  const bool buttonDown = (event.flags & kMMButtonDown) != 0;
  ToolPalette& palette = Palette();

  if (!Inside(point)) {
    if (active_ != 0) Deactivate();
    palette.StopToolSound();
    if ((event.flags & kMMReleasedNow) != 0) shared_.restart = 1;
    shared_.buttonWasDown = buttonDown ? 1 : 0;
    return buttonDown ? 1 : 0;
  }

  bool reentry = false;
  if (active_ == 0) {
    Activate();
    reentry = true;
  }

  if ((buttonDown && shared_.restart != 0) || (event.flags & kMMPressedNow) != 0) {
    palette.BeginStroke();
    tool_->Stroke(Offset(point), Offset(point));
    lastPoint_ = point;
    shared_.still = 0;
    shared_.restart = 0;
    palette.PlayToolSound(pressSound_, 1);
  } else if (buttonDown) {
    if (reentry && shared_.buttonWasDown != 0 && shared_.restart == 0) {
      // No line across the part of the drag that was off the page.
      tool_->Stroke(Offset(point), Offset(point));
      shared_.still = 0;
      palette.PlayToolSound(pressSound_, 1);
    } else if (point == lastPoint_) {
      HeldStill();
    } else {
      shared_.still = 0;
      tool_->Stroke(Offset(lastPoint_), Offset(point));
      if (!palette.ToolSoundBusy()) palette.PlayToolSound(pressSound_, 1);
    }
    lastPoint_ = point;
  } else if ((event.flags & kMMReleasedNow) != 0) {
    palette.StopToolSound();
    shared_.restart = 1;
  }

  MovePointer(point);
  shared_.buttonWasDown = buttonDown ? 1 : 0;
  // A held button keeps the mouse, so that a drag off the page and back is seen whole.
  return buttonDown ? 1 : 0;
}

// The frame loop hands the last mouse state again while the mouse rests: the paint sound stops once the
// brush has rested for many such events and the clock's second has moved on.
void BrushInteractor::HeldStill() {
  const std::int32_t seconds = MMApplicationTime() / 1000;
  if (shared_.still == 0) {
    shared_.still = 1;
    shared_.stillSince = seconds;
    shared_.stillCount = 0;
    return;
  }
  ToolPalette& palette = Palette();
  if (!palette.ToolSoundBusy()) return;
  if (shared_.stillCount < 0xFFFF) ++shared_.stillCount;
  if (shared_.stillCount > kStillEventsBeforeSilence && seconds - shared_.stillSince > 0) palette.StopToolSound();
}

int FillInteractor::HandleEvent(const MMInputEvent& event) {
  const MMPoint point{event.x, event.y};
  if (!Inside(point)) {
    if (active_ != 0) Deactivate();
    return 0;
  }
  if (active_ == 0) Activate();
  if ((event.flags & kMMPressedNow) != 0) {
    Palette().BeginStroke();
    tool_->Stroke(point, point);
    Palette().PlayToolSound(pressSound_, 0);
  }
  MovePointer(point);
  return 0;
}
