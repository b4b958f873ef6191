/*
 * Selects scene objects by flag mask and tests their rectangles against an area's, the count being
 * built from both steps.
 */
#include "preschool/core/verbs/objects_in_area.h"

#include "preschool/core/rects.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin {

std::vector<object*> objects_with_flags(scene& current, std::uint32_t mask) {
  std::vector<object*> chosen;
  for (auto& o : current.objects) {
    // The full mask is tested apart so that objects with no flag set are chosen too.
    if (mask == 0xFFFF || (o->flags & mask) != 0) chosen.push_back(o.get());
  }
  return chosen;
}

bool object_in_area(object& obj, game_component& area, std::uint32_t area_kind) {
  const rect16 o = obj.get_rect();
  const rect16 a = area.get_rect();
  if ((area_kind & kBitRegion) != 0) {
    return rects_overlap({o.left, o.top}, {o.right, o.bottom}, {a.left, a.top}, {a.right, a.bottom});
  }
  // The edges must match exactly: with the area's top at 300, a bottom of 299 does not count.
  return o.bottom == a.top && o.left <= a.right && a.left <= o.right;
}

int objects_in_area(scene& current, game_component& area, std::uint32_t area_kind, std::uint32_t type_mask,
                    variable_list* names) {
  int count = 0;
  for (object* o : objects_with_flags(current, type_mask)) {
    // An object used as the area never counts itself.
    if (o == &area || !object_in_area(*o, area, area_kind)) continue;
    ++count;
    if (names != nullptr) names->add(std::nullopt, o->name_text());
  }
  return count;
}

}  // namespace pebbrin
