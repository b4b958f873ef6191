/*
 * Changes a palette in place by one step per call and keeps no state between calls: the working
 * palette itself is the progress. The fades answer whether they have arrived, so a caller can
 * repeat them until true; the cycle has no end and answers nothing.
 */
#include "adventure/pictures/palette_steps.h"

#include <algorithm>

namespace vorrit {

bool FadeOutStep(PaletteBytes& working) {
  bool all_zero = true;
  // All 256 entries are darkened, not just the changeable ones. A component at 255 takes 32 steps
  // to reach 0.
  for (auto& c : working) {
    c = c < 8 ? 0 : static_cast<std::uint8_t>(c - 8);
    all_zero = all_zero && c == 0;
  }
  return all_zero;
}

bool FadeInStep(PaletteBytes& working, const PaletteBytes& target) {
  constexpr int kFirst = kFirstChangeableEntry * 3;
  constexpr int kEnd = (kFirstChangeableEntry + kChangeableEntries) * 3;
  bool done = true;
  for (int i = kFirst; i < kEnd; ++i) {
    const int now = working[i];
    const int goal = target[i];
    // Each stride is smaller than the gap it is used for, so none overshoots. From 0 to 100: 20,
    // 40, 60, 66, 72, 78, then by 3 to 99, then 100. A remaining fall of 3 or less is made in one
    // step.
    const int gap = std::abs(goal - now);
    const int direction = goal > now ? 1 : -1;
    int next = goal;
    if (gap >= 51) {
      next = now + 20 * direction;
    } else if (gap >= 26) {
      next = now + 6 * direction;
    } else if (gap >= 4) {
      next = now + 3 * direction;
    } else if (now < goal) {
      next = now + 1;
    }
    working[i] = static_cast<std::uint8_t>(next);
    done = done && next == goal;
  }
  return done;
}

void CyclePaletteStep(PaletteBytes& working, const CycleRange& range) {
  const int first = std::clamp(range.first_entry, 0, 255);
  const int component = std::clamp(range.component, 0, 2);
  if (range.direction == 1) {
    const int end = std::clamp(range.end_entry, 0, 256);
    for (int entry = first; entry < end; ++entry) {
      auto& c = working[entry * 3 + component];
      // Reaching `low` already wraps: with low 10, high 200 and step 5, 15 becomes 200.
      int v = std::max(0, c - range.step);
      if (v <= range.low) v = range.high;
      c = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
  } else {
    // The end is inclusive here, so it is limited to 255 rather than 256 to stay inside the
    // palette.
    const int last = std::clamp(range.end_entry, 0, 255);
    for (int entry = first; entry <= last; ++entry) {
      auto& c = working[entry * 3 + component];
      int v = std::min(255, c + range.step);
      if (v >= range.high) v = range.low;
      c = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
  }
}

}  // namespace vorrit
