/*
 * Computes top-left points for objects being placed and moves nothing itself. The alignment word
 * starts from a centred spot on top of the target and replaces x, y or both. For the free
 * alignment the shelf search supplies x, testing candidate places against the objects already
 * resting there.
 */
#include "preschool/core/verbs/placement.h"

#include <algorithm>
#include <string>
#include <vector>

#include "preschool/core/messages.h"
#include "preschool/core/rects.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/verbs/arg_list_processor.h"

namespace pebbrin {

namespace {

int width_of(const rect16& r) {
  return r.right - r.left;
}
int height_of(const rect16& r) {
  return r.bottom - r.top;
}

// Two objects bearing the same name also count as one, so a namesake of the moving object does not
// block a place.
bool same_object(const object& a, const object* b) {
  return b != nullptr && (&a == b || (a.name && b->name && *a.name == *b->name));
}

bool overlaps_any(const std::vector<rect16>& taken, int x, int top, int w, int bottom) {
  for (const rect16& r : taken) {
    if (rects_overlap({static_cast<std::int16_t>(x), static_cast<std::int16_t>(top)},
                      {static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(bottom)}, {r.left, r.top},
                      {r.right, r.bottom}))
      return true;
  }
  return false;
}

}  // namespace

// Example: on a shelf from 100 to 300, a width of 40 and a preferred x of 50 start at 200, then
// try 220, 180, 240, 160, 140 and 120. If all are taken, the answer is 200.
std::int16_t free_place_on_shelf(scene& current, std::int16_t preferred, int w, int h, const rect16& s,
                                 const object* moving, const game_component* shelf) {
  std::vector<rect16> taken;
  for (auto& o : current.objects) {
    if (!o->enabled() || o->support != shelf || same_object(*o, moving)) continue;
    taken.push_back(o->get_rect());
  }
  const int start = (s.left < preferred && preferred < s.right - w) ? preferred : (s.left + s.right) / 2;
  const int top = s.top - h;
  const int bottom = s.top;
  if (!overlaps_any(taken, start, top, w, bottom)) return static_cast<std::int16_t>(start);
  const int step = w / 2;
  // A width below 2 gives a step of 0, and the search would test the same x forever.
  if (step < 1) return static_cast<std::int16_t>(start);
  for (int k = 1;; ++k) {
    const int right = start + k * step;
    const int left = start - k * step;
    const bool can_right = right + w < s.right;
    const bool can_left = left > s.left;
    // Both candidates move outward with each k, so once neither fits the shelf no later one can.
    if (!can_right && !can_left) break;
    if (can_right && !overlaps_any(taken, right, top, w, bottom)) return static_cast<std::int16_t>(right);
    if (can_left && !overlaps_any(taken, left, top, w, bottom)) return static_cast<std::int16_t>(left);
  }
  return static_cast<std::int16_t>(start);
}

position compute_placement(scene& current, arg_list_processor& args, const rect16& m, const object* moving,
                           const rect16& t, const game_component* target) {
  // Example: a 40 by 50 object on a target with left 100, right 300 and top 400 gets x 180 and y
  // 350.
  int x = t.left + width_of(t) / 2 - width_of(m) / 2;
  int y = t.top - height_of(m);
  int align = kAlignCenter;
  if (const std::string* word = args.next(false)) {
    const std::optional<std::int32_t> value = keyword_value(kAlignKeywords, *word);
    if (!value) fatal_error_parts(args.engine(), {"Invalid Alignment identifier", args.text()});
    align = *value;
  }
  // Without a host the left edge is 0, which then serves the two alignments that use it.
  const std::int16_t host_left = current.host_definition ? current.host_definition->get_rect().left : 0;
  switch (align) {
    case kAlignRightEdge:
      x = t.right - width_of(m);
      break;
    case kAlignLeftEdge:
      x = t.left;
      break;
    case kAlignNone:
      x = host_left;
      break;
    case kAlignFree:
      x = free_place_on_shelf(current, host_left, width_of(m), height_of(m), t, moving, target);
      break;
    case kAlignOver:
      // Same y as the default, so x stays centred.
      y = t.top - height_of(m);
      break;
    case kAlignUnder:
      y = t.bottom;
      break;
    case kAlignMiddle:
      y = t.top + height_of(t) / 2 - height_of(m) / 2;
      break;
    case kAlignInside:
      x = t.left;
      y = t.top;
      break;
    default:  // CENTER
      break;
  }
  return {static_cast<std::int16_t>(std::max(x, 0)), static_cast<std::int16_t>(std::max(y, 0)), -1};
}

}  // namespace pebbrin
