// Wipes: the new picture is copied in strips from one edge to the other.
#include "framework/transitions/mm_transition.h"

namespace {

std::int16_t S16(int v) {
  return static_cast<std::int16_t>(v);
}

}  // namespace

// Starts at the right edge and moves left. The strip count is rounded up: a width of 640 in strips
// of 3 gives 642 / 3 = 214, where rounding down would leave one column uncopied.
int MMTransition::WipeLeft(const MMRect& box) {
  const int w = StripWidth(box, box.Width());
  const int count = (w + box.Width() - 1) / w;
  int right = box.right;
  for (int i = 0; i < count; ++i) {
    CopyBox({S16(right - w), box.top, S16(right), box.bottom});
    right -= w;
    // Steps count from 0, so the first strip is due at the start and the last a little before the
    // full duration. Returning 0 makes ApplyToBox copy the whole box, including strips already
    // shown.
    if (WaitForStep(i, count) == 0) return 0;
  }
  return 1;
}

int MMTransition::WipeRight(const MMRect& box) {
  const int w = StripWidth(box, box.Width());
  const int count = (w + box.Width() - 1) / w;
  int left = box.left;
  for (int i = 0; i < count; ++i) {
    CopyBox({S16(left), box.top, S16(left + w), box.bottom});
    left += w;
    if (WaitForStep(i, count) == 0) return 0;
  }
  return 1;
}

// The height is the extent here, while the budget behind the strip size still depends on the area
// of the whole box.
int MMTransition::WipeDown(const MMRect& box) {
  const int h = StripWidth(box, box.Height());
  const int count = (h + box.Height() - 1) / h;
  int top = box.top;
  for (int i = 0; i < count; ++i) {
    CopyBox({box.left, S16(top), box.right, S16(top + h)});
    top += h;
    if (WaitForStep(i, count) == 0) return 0;
  }
  return 1;
}

int MMTransition::WipeUp(const MMRect& box) {
  const int h = StripWidth(box, box.Height());
  const int count = (h + box.Height() - 1) / h;
  int bottom = box.bottom;
  for (int i = 0; i < count; ++i) {
    CopyBox({box.left, S16(bottom - h), box.right, S16(bottom)});
    bottom -= h;
    if (WaitForStep(i, count) == 0) return 0;
  }
  return 1;
}
