// The zoom and the iris: rectangles growing from a centre point to the whole box, one ring per step.
#include "framework/transitions/mm_transition.h"
#include "framework/util/mm_muldiv.h"

namespace {

std::int16_t S16(int v) {
  return static_cast<std::int16_t>(v);
}

}  // namespace

int MMTransition::GrowFrom(const MMRect& box, MMPoint c) {
  const std::int32_t n = StepCount(box, 2 * box.Width());
  // Too few steps leave too few rings to be seen growing (and none at all below 4): copy the box at once.
  if (n <= 11) return 0;
  const std::int32_t d = n / 4;
  MMRect p;
  for (std::int32_t k = 1; k <= d; ++k) {
    const MMRect r{S16(c.x + MulDiv(box.left - c.x, k, d)), S16(c.y + MulDiv(box.top - c.y, k, d)),
                   S16(c.x + MulDiv(box.right - c.x, k, d)), S16(c.y + MulDiv(box.bottom - c.y, k, d))};
    if (k == 1) {
      CopyBox(r);
    } else {
      CopyBox({r.left, r.top, r.right, p.top});
      CopyBox({r.left, r.top, p.left, r.bottom});
      CopyBox({p.right, r.top, r.right, r.bottom});
      CopyBox({r.left, p.bottom, r.right, r.bottom});
    }
    p = r;
    if (WaitForStep(k, d) == 0) return 0;
  }
  return 1;
}

int MMTransition::ZoomBox(const MMRect& box) {
  const MMPoint centre{S16(box.left + box.Width() / 2), S16(box.top + box.Height() / 2)};
  return GrowFrom(box, centre);
}

int MMTransitionIris::Effect(const MMRect& box) {
  const bool inside =
      centre_.x >= box.left && centre_.x < box.right && centre_.y >= box.top && centre_.y < box.bottom;
  if (!inside) return 0;
  return GrowFrom(box, centre_);
}
