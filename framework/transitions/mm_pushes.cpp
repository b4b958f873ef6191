// Pushes: the new picture slides in from one edge, scrolling the old one out at the other. The first push of
// the run measures what a scroll costs and runs unpaced in steps of 2.
#include "framework/transitions/mm_transition.h"

namespace {

std::int16_t S16(int v) {
  return static_cast<std::int16_t>(v);
}

// One push direction in terms of the axis it moves along: `low` and `high` are the box's edges on that axis;
// the new picture enters at the low edge when `fromLow`.
struct PushAxis {
  bool horizontal;
  bool fromLow;
};

// The rectangle spanning [from, to) along the axis and the whole box across it.
MMRect Span(const MMRect& box, const PushAxis& axis, int from, int to) {
  return axis.horizontal ? MMRect{S16(from), box.top, S16(to), box.bottom}
                         : MMRect{box.left, S16(from), box.right, S16(to)};
}

}  // namespace

int MMTransition::Push(const MMRect& box, bool horizontal, bool fromLow) {
  const PushAxis axis{horizontal, fromLow};
  const int low = horizontal ? box.left : box.top;
  const int high = horizontal ? box.right : box.bottom;
  const int extent = high - low;
  int a = ScrollStep(box, extent);
  if (a >= extent / 2) return 0;
  // Measuring starts only once the push is sure to run, so a refused push leaves no measuring behind.
  if (MMScrollTime.microseconds == 0) {
    MMScrollTime.measuring = 1;
    MMScrollTime.scrolls = 0;
  }
  // The source strip walks through the new picture from the edge that shows first.
  int sourceLow = fromLow ? high : low - a;
  int sourceHigh = fromLow ? high + a : low;
  int result = 1;
  for (;;) {
    if (fromLow) {
      sourceHigh = sourceLow;
      sourceLow -= a;
      if (sourceLow < low) {
        sourceLow = low;
        a = sourceHigh - sourceLow;
      }
    } else {
      sourceLow = sourceHigh;
      sourceHigh += a;
      if (sourceHigh > high) {
        sourceHigh = high;
        a = sourceHigh - sourceLow;
      }
    }
    const MMRect destination = fromLow ? Span(box, axis, low, low + a) : Span(box, axis, high - a, high);
    const int shift = fromLow ? a : -a;
    ScrollBox(box, horizontal ? shift : 0, horizontal ? 0 : shift);
    CopySrcDest(Span(box, axis, sourceLow, sourceHigh), destination);
    const int shown = fromLow ? high - sourceLow : sourceHigh - low;
    if (WaitForStep(shown, extent) == 0) {
      result = 0;
      break;
    }
    if ((fromLow && sourceLow <= low) || (!fromLow && sourceHigh >= high)) break;
  }
  FinishPush(box);
  return result;
}

int MMTransition::PushRight(const MMRect& box) {
  return Push(box, true, true);
}

int MMTransition::PushDown(const MMRect& box) {
  return Push(box, false, true);
}

int MMTransition::PushLeft(const MMRect& box) {
  return Push(box, true, false);
}

int MMTransition::PushUp(const MMRect& box) {
  return Push(box, false, false);
}

void MMTransition::FinishPush(const MMRect&) {
  if (MMScrollTime.measuring != 0) {
    const std::uint64_t elapsed = dc_.IsValid() ? dc_.NowUs() - startUs_ : 0;
    MMScrollTime.microseconds = elapsed > 0 ? elapsed : 1;
    MMScrollTime.measuring = 0;
  }
  // No other window of the program can lie over the canvas here, so scrolling never misses hidden pixels and
  // nothing needs copying again.
}
