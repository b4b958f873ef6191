// The mouse handlers of the painting tools over the drawing area. The brush's handler paints a stamp on a
// press, a line on every move with the button held, a single stamp where a held drag comes back onto the page,
// and keeps its looping paint sound going only while the brush moves. The bucket's handler fills on a press.
#pragma once

#include <cstdint>

#include "classroom/studio/tools/paint_tool.h"

// What every brush handler of the program shares: strokes never join across a release, whichever handler
// saw it.
struct BrushStrokeState {
  std::int32_t buttonWasDown = 0;
  // Set at the start too, so that the first paint of a run, even a drag that began off the page, begins a
  // stroke (an undo point, the page marked changed).
  std::int32_t restart = 1;
  std::int32_t still = 0;
  std::uint16_t stillCount = 0;
  // Whole seconds of the application clock when the brush came to rest.
  std::int32_t stillSince = 0;
};

class BrushInteractor : public CanvasInteractor {
 public:
  // Still events to count, and whole seconds to wait, before a resting brush falls silent.
  static constexpr std::uint16_t kStillEventsBeforeSilence = 500;

  BrushInteractor(PaintTool* tool, std::uint16_t soundId)
      : CanvasInteractor(tool, soundId, kNoSound, {0, 0}, {0, 0}) {}
  int HandleEvent(const MMInputEvent& event) override;

  static BrushStrokeState& Shared() { return shared_; }

 private:
  void HeldStill();
  MMPoint Offset(MMPoint point) const {
    return {static_cast<std::int16_t>(point.x - strokeOffset_.x),
            static_cast<std::int16_t>(point.y - strokeOffset_.y)};
  }
  static inline BrushStrokeState shared_;
};

class FillInteractor : public CanvasInteractor {
 public:
  FillInteractor(PaintTool* tool, std::uint16_t soundId)
      : CanvasInteractor(tool, soundId, kNoSound, {0, 0}, {0, 0}) {}
  int HandleEvent(const MMInputEvent& event) override;
};
