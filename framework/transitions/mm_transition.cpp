/*
 * Drives a transition from start to finish and paces its steps against the clock. Run stores the
 * screen, the canvas and the start times that the primitives and WaitForStep rely on; ApplyToBox
 * then shows the palette, tries the Effect and falls back on one whole copy. The plain copy
 * updates the global drawing costs, while ScrollBox counts scrolls for a measuring push. BudgetMs
 * and the step calculators turn those costs into step counts, strip widths and scroll distances
 * for the effects.
 */
#include "framework/transitions/mm_transition.h"

#include <algorithm>

#include "framework/app/mm_application.h"
#include "framework/app/mm_cursor_manager.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/region.h"
#include "framework/tasks/mm_ticker.h"

MMDrawingTimeMeasure MMDrawingTime;
MMDrawingOverheadMeasure MMDrawingOverhead;
MMScrollTimeMeasure MMScrollTime;

void MMResetTransitionMeasurements() {
  MMDrawingTime = {};
  MMDrawingOverhead = {};
  MMScrollTime = {};
}

namespace {

std::int64_t Area(const MMRect& box) {
  return static_cast<std::int64_t>(box.Width()) * box.Height();
}

void ShowPalette(const MMPalette* palette) {
  if (palette != nullptr && MMCurrentApplication != nullptr) MMCurrentApplication->SetPalette(palette);
}

}  // namespace

MMTransition::MMTransition() = default;

void MMTransition::Run(const MMScreenDC& dc, MMCanvas* canvas, const MMRegion& region,
                       const MMPalette* palette) {
  if (palette == nullptr && region.IsEmpty()) return;
  dc_ = dc;
  canvas_ = canvas;
  if (canvas_ != nullptr) canvas_->Hold();
  if (MMTheCursorManager != nullptr) MMTheCursorManager->BeginBusy();
  dc_.ReadInInput();
  // The clock starts before the palette is shown, so time spent on the palette counts against the
  // duration and the time limit.
  start_ = dc_.IsValid() ? dc_.NowMs() : 0;
  startUs_ = dc_.IsValid() ? dc_.NowUs() : 0;
  if (!region.IsEmpty()) {
    // An effect works on one rectangle, so a region of several pieces is widened to its bounds and
    // the pixels between the pieces are copied too.
    ApplyToBox(region.GetBounds(), palette);
  } else {
    ShowPalette(palette);
  }
  if (MMTheCursorManager != nullptr) MMTheCursorManager->EndBusy();
  if (canvas_ != nullptr) canvas_->Release();
}

void MMTransition::ApplyToBox(const MMRect& box, const MMPalette* palette) {
  ShowPalette(palette);
  if (Effect(box) == 0) CopyBox(box);
}

void MMTransition::CopyBox(const MMRect& r) {
  if (canvas_ != nullptr && dc_.display != nullptr) dc_.CopyFromCanvas(*canvas_, r, {r.left, r.top});
}

void MMTransition::CopySrcDest(const MMRect& source, const MMRect& destination) {
  if (canvas_ == nullptr || dc_.display == nullptr) return;
  // The size comes from the destination; the source contributes only its top-left corner, and its
  // right and bottom edges are ignored.
  const MMRect from{source.left, source.top, static_cast<std::int16_t>(source.left + destination.Width()),
                    static_cast<std::int16_t>(source.top + destination.Height())};
  dc_.CopyFromCanvas(*canvas_, from, {destination.left, destination.top});
}

void MMTransition::ScrollBox(const MMRect& box, int dx, int dy) {
  dc_.Scroll(box, dx, dy);
  // The count is paired with the time that FinishPush stores, so scrolls are counted only while
  // that time is being measured.
  if (MMScrollTime.measuring != 0) ++MMScrollTime.scrolls;
}

void MMTransition::FillBlack(const MMRect& r) {
  dc_.FillBlack(r);
}

int MMTransition::WaitForStep(std::int32_t i, std::int32_t n) {
  MMTicker& ticker = MMTheTicker();
  if (!dc_.IsValid()) return 0;
  dc_.ReadInInput();
  const std::uint32_t now = dc_.NowMs();
  // The unsigned subtraction gives the right elapsed time even when the millisecond counter wraps.
  // The 0 returned here makes the effect give up, and ApplyToBox then copies the whole box.
  if (static_cast<std::int32_t>(now - start_) > timeLimit) {
    ticker.Tick(ticker.minimumMs);
    return 0;
  }
  // A measuring push must not wait for due times, or the waiting would be counted as the cost of
  // scrolling. The time limit above still applies to it.
  if (MMScrollTime.measuring != 0) {
    ticker.Tick(ticker.minimumMs);
    return 1;
  }
  // Due times are counted from the start, not from the previous step, so one late step does not
  // delay those after it. With a duration of 1500, step 160 of 640 is due 375 ms after the start.
  const std::uint32_t due = start_ + static_cast<std::uint32_t>(duration * i / n);
  const auto ahead = static_cast<std::int32_t>(due - now);
  ticker.Tick(ticker.minimumMs + (ahead > 0 ? static_cast<std::uint32_t>(ahead) : 0));
  dc_.clock->wait_until(due);
  return 1;
}

std::int64_t MMTransition::BudgetMs(const MMRect& box) const {
  // With the starting cost of 150000, a 640 x 480 box takes 307200 * 150000 / 100000000 = 460 ms,
  // which leaves 1040 of 1500 ms. The result is zero or negative when copying the area uses up the
  // whole duration, so callers must allow for that.
  return duration - Area(box) * static_cast<std::int64_t>(MMDrawingTime.microseconds) / (100000 * 1000);
}

std::int32_t MMTransition::StepCount(const MMRect& box, std::int32_t n) const {
  const std::int64_t budget = BudgetMs(box);
  if (budget <= 0) return 1;
  // Copy calls that fit the budget: budget in ms over the cost of one call (the cost of 1000 calls in ms).
  const std::int64_t calls = budget * 1000 * 1000 / static_cast<std::int64_t>(MMDrawingOverhead.microseconds);
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, calls));
}

std::int32_t MMTransition::StripWidth(const MMRect& box, std::int32_t extent) const {
  const std::int64_t budget = BudgetMs(box);
  if (budget <= 0) return extent;
  const std::int64_t calls = budget * 1000 * 1000 / static_cast<std::int64_t>(MMDrawingOverhead.microseconds);
  // With more calls than pixels, one-pixel strips fit the budget. Otherwise the pixels are shared
  // out: an extent of 640 and 200 calls give strips of 3. With one call or none, the strip is the
  // whole extent.
  if (extent < calls) return 1;
  if (calls > 1) return static_cast<std::int32_t>(extent / calls);
  return extent;
}

std::int32_t MMTransition::ScrollStep(const MMRect& box, std::int32_t extent) const {
  // The first push measures what a scroll costs, in steps of 2.
  if (MMScrollTime.microseconds == 0) return 2;
  const std::int64_t budget = BudgetMs(box);
  // Scales the measured run to the budget: 100 scrolls in 500000 microseconds and a budget of 1000
  // ms allow 200 scrolls. A budget of zero or less leaves the step at the full extent, which Push
  // refuses.
  const std::int64_t scrolls =
      MMScrollTime.scrolls * budget * 1000 / static_cast<std::int64_t>(MMScrollTime.microseconds);
  std::int64_t step = extent;
  if (extent < scrolls) {
    step = 1;
  } else if (scrolls > 1) {
    step = (extent + scrolls - 1) / scrolls;
  }
  // Steps of 3 or more are rounded up to a multiple of 4, so an extent of 1000 with 200 scrolls
  // goes from 5 to 8. Steps of 1 and 2 stay as they are.
  if (step >= 3) step = (step + 3) / 4 * 4;
  return static_cast<std::int32_t>(step);
}

void MMCopyTransition::Run(const MMScreenDC& dc, MMCanvas* canvas, const MMRegion& region,
                           const MMPalette* palette) {
  ShowPalette(palette);
  if (region.IsEmpty()) return;
  dc_ = dc;
  // A screen that comes at once leaves nothing to note: all the input that waits was made before it.
  dc_.showing = nullptr;
  canvas_ = canvas;
  if (canvas_ != nullptr) canvas_->Hold();
  if (region.GetCount() == 1) {
    const MMRect& r = region.GetRect(0);
    const std::int64_t area = Area(r);
    // Only a copy larger than any measured before updates the cost. The test also keeps the area
    // above zero for the division below: 200000 pixels in 50000 microseconds are stored as 25000
    // per 100000 pixels.
    if (area > MMDrawingTime.largestArea && dc_.IsValid()) {
      const std::uint64_t before = dc_.NowUs();
      CopyBox(r);
      const std::uint64_t elapsed = dc_.NowUs() - before;
      MMDrawingTime.microseconds =
          std::max<std::uint64_t>(1, elapsed * 100000 / static_cast<std::uint64_t>(area));
      MMDrawingTime.largestArea = static_cast<std::int32_t>(area);
    } else {
      CopyBox(r);
    }
    if (MMDrawingOverhead.remeasure != 0 && dc_.IsValid()) {
      const std::uint64_t before = dc_.NowUs();
      // A single-pixel copy is nearly all call overhead, and a thousand of them add up to a time
      // the clock can resolve. Clearing `remeasure` keeps later runs from repeating this.
      for (int i = 0; i < 1000; ++i) CopyBox({0, 0, 1, 1});
      MMDrawingOverhead.microseconds = std::max<std::uint64_t>(1, dc_.NowUs() - before);
      MMDrawingOverhead.remeasure = 0;
    }
  } else {
    for (MMRegionIterator it(region); it.IsValid(); it.Next()) CopyBox(it.Current());
  }
  if (canvas_ != nullptr) canvas_->Release();
}
