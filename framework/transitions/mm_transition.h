// A transition brings the changed part of the off-screen canvas to the screen: a plain copy, or an effect
// (dissolves, wipes, pushes, a zoom, an iris) paced to a fixed duration on the platform clock. Effects size
// their steps from copy costs measured while the program runs; an effect that falls behind its time limit
// stops, and whatever is left is copied at once, so the screen always ends equal to the canvas.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "framework/transitions/mm_screen_dc.h"
#include "framework/util/mm_rect.h"

class MMCanvas;
class MMRegion;
struct MMPalette;

// Target length and time limit of an effect, in milliseconds.
inline constexpr std::int32_t MMTransitionDuration = 1500;
inline constexpr std::int32_t MMTransitionTimeLimit = 3000;

// Copy costs measured during the run, shared by every transition. Costs are kept in microseconds and never
// below 1, so that a copy too fast for the clock cannot make a divisor of 0.
struct MMDrawingTimeMeasure {
  std::uint64_t microseconds = 150000;  // to copy 100000 pixels
  std::int32_t largestArea = 0;         // of the single copy it was measured on
};
struct MMDrawingOverheadMeasure {
  std::uint64_t microseconds = 150000;  // for 1000 copy calls of one pixel
  std::int32_t remeasure = 1;
};
struct MMScrollTimeMeasure {
  std::uint64_t microseconds = 0;  // for the scrolls counted below
  std::int32_t scrolls = 0;
  std::int32_t measuring = 0;
};
extern MMDrawingTimeMeasure MMDrawingTime;
extern MMDrawingOverheadMeasure MMDrawingOverhead;
extern MMScrollTimeMeasure MMScrollTime;
// Puts the three measurements back to their starting values (a fresh program run).
void MMResetTransitionMeasurements();

class MMTransition : public MMHeapObject {
 public:
  MMTransition();
  virtual ~MMTransition() = default;
  MMTransition(const MMTransition&) = delete;
  MMTransition& operator=(const MMTransition&) = delete;

  // Brings the region of the canvas to the screen; with a palette the palette is shown first. Nothing without
  // a region and a palette.
  virtual void Run(const MMScreenDC& dc, MMCanvas* canvas, const MMRegion& region, const MMPalette* palette);
  // The palette (if any), then the effect; when the effect does not finish, the whole box is copied.
  virtual void ApplyToBox(const MMRect& box, const MMPalette* palette);
  // 1 when the box was brought to the screen, 0 when refused or abandoned. The base does nothing.
  virtual int Effect(const MMRect&) { return 0; }

  // Primitives of the effects, on the screen the run was given.
  void CopyBox(const MMRect& r);
  void CopySrcDest(const MMRect& source, const MMRect& destination);
  void ScrollBox(const MMRect& box, int dx, int dy);
  void FillBlack(const MMRect& r);
  // Waits until step i of n is due: 1 to go on, 0 when the effect is past its time limit.
  int WaitForStep(std::int32_t i, std::int32_t n);

  // The effects a subclass may choose as its Effect.
  int Dissolve(const MMRect& box);
  int DissolveThroughBlack(const MMRect& box);
  int LargeBlockDissolve(const MMRect& box);
  int WipeLeft(const MMRect& box);
  int WipeRight(const MMRect& box);
  int WipeDown(const MMRect& box);
  int WipeUp(const MMRect& box);
  int PushRight(const MMRect& box);
  int PushDown(const MMRect& box);
  int PushLeft(const MMRect& box);
  int PushUp(const MMRect& box);
  int ZoomBox(const MMRect& box);

  std::int32_t duration = MMTransitionDuration;
  std::int32_t timeLimit = MMTransitionTimeLimit;

 protected:
  // The rings of the zoom and the iris growing from `centre` to the box; 0 when the step count is too small
  // for rings to show.
  int GrowFrom(const MMRect& box, MMPoint centre);
  // What the budget of the duration allows: the time left once the copying of the area itself is paid.
  std::int64_t BudgetMs(const MMRect& box) const;
  std::int32_t StepCount(const MMRect& box, std::int32_t n) const;
  std::int32_t StripWidth(const MMRect& box, std::int32_t extent) const;
  std::int32_t ScrollStep(const MMRect& box, std::int32_t extent) const;
  // The four pushes: along the horizontal or vertical axis, the new picture entering at the low edge (left or
  // top) or the high one.
  int Push(const MMRect& box, bool horizontal, bool fromLow);
  void FinishPush(const MMRect& box);
  // Steps 0..79 of the cell dissolve, applying `operation` to each piece.
  int CellDissolve(const MMRect& box, void (MMTransition::*operation)(const MMRect&));

  MMScreenDC dc_;
  MMCanvas* canvas_ = nullptr;
  std::uint32_t start_ = 0;
  std::uint64_t startUs_ = 0;
};

// The plain per-rectangle copy; it also measures what copies cost.
class MMCopyTransition : public MMTransition {
 public:
  void Run(const MMScreenDC& dc, MMCanvas* canvas, const MMRegion& region, const MMPalette* palette) override;
};

// Rings growing from a centre point outward.
class MMTransitionIris : public MMTransition {
 public:
  explicit MMTransitionIris(MMPoint centre) : centre_(centre) {}
  // Refuses (the box is copied at once) when the centre lies outside the box.
  int Effect(const MMRect& box) override;
  MMPoint Centre() const { return centre_; }

 private:
  MMPoint centre_;
};
