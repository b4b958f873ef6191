// What the developer aids read of the running scene: the outlines they frame, the goal history and the mood.
#include <algorithm>

#include "preschool/core/play/scripted_scene.h"
#include "preschool/core/script/keyword_tables.h"

namespace pebbrin {

namespace {

void add_spot(std::vector<rect16>& out, const hot_spot& spot) {
  // The count is capped at the size of the rectangle array, so a larger value cannot read past its
  // end.
  const int count = std::min<int>(spot.count, hot_spot::kMaxRects);
  for (int i = 0; i < count; ++i) out.push_back(spot.rects[static_cast<std::size_t>(i)]);
}

// Callers add 16-bit fields, which yields int; the explicit casts bring the sums back to 16 bits.
rect16 make_rect(int left, int top, int right, int bottom) {
  return rect16{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

}  // namespace

// The result is empty without a current scene, and for the host set also when the scene has no
// host.
std::vector<rect16> ScriptedScene::debug_outlines(outline_set which) {
  std::vector<rect16> out;
  scene* s = current();
  if (s == nullptr) return out;
  switch (which) {
    case outline_set::host:
      if (s->host_definition) add_spot(out, s->host_definition->current_spot);
      break;
    case outline_set::objects:
      for (const auto& obj : s->objects)
        if (obj->enabled()) add_spot(out, obj->spot);
      break;
    case outline_set::places:
      // A shelf has no height of its own, so it is framed as a strip 5 high: x 100, y 300, width
      // 80 gives (100, 300, 180, 305).
      for (const auto& sh : s->shelves) out.push_back(make_rect(sh->x, sh->y, sh->x + sh->width, sh->y + 5));
      for (const auto& r : s->regions)
        out.push_back(make_rect(r->x, r->y, r->x + r->width, r->y + r->height));
      break;
    case outline_set::floor: {
      const int y = s->play_height();
      out.push_back(make_rect(0, y, 639, y + 4));  // 640 by 5
      break;
    }
  }
  return out;
}

// No scene, no previous goal and a goal without a name all give the same empty answer.
std::optional<std::string> ScriptedScene::previous_goal_name() {
  scene* s = current();
  if (s == nullptr || !s->previous_goal || !s->previous_goal->has_name()) return std::nullopt;
  return s->previous_goal->name_text();
}

std::optional<int> ScriptedScene::mood_index() {
  scene* s = current();
  if (s == nullptr) return std::nullopt;
  return find_mood_index(s->current_mood);
}

}  // namespace pebbrin
