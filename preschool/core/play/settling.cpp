// Settling: objects that lost their support fall a growing step per pass until they land.
#include <algorithm>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/script/script_scene.h"

namespace pebbrin {

namespace {
constexpr std::uint16_t kFallIncrement = 10;
}  // namespace

std::optional<rect16> scene::sprite_rect_of(const object& obj) {
  if (obj.asset.first_char() == 0) return std::nullopt;
  return media_.sprite_rect(obj.asset.handle);
}

void scene::settle_objects() {
  struct candidate {
    object* obj;
    std::int16_t handle;
    std::int16_t bottom;
  };
  const carry_state& carry = engine_.script.carry;
  std::vector<candidate> candidates;
  for (auto& o : objects) {
    if (!o->enabled() || (o->flags & kFlagSticky) != 0 || !o->visible() || o.get() == held_object) continue;
    if (carry.carrying && carry.carried == o.get()) continue;
    const std::optional<rect16> r = sprite_rect_of(*o);
    if (!r) continue;
    o->fall_step = static_cast<std::uint16_t>(o->fall_step + kFallIncrement);
    candidates.push_back({o.get(), o->asset.handle, r->bottom});
  }
  if (candidates.empty()) {
    settle_pending = 0;
    return;
  }
  // The lowest on the screen first, so that what stands on it sees it come to rest.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const candidate& a, const candidate& b) { return a.bottom > b.bottom; });
  bool moved = false;
  for (const candidate& c : candidates) {
    object& o = *c.obj;
    if (o.asset.handle != c.handle || (o.flags & kFlagSticky) != 0 || !o.visible() || !o.enabled()) continue;
    const std::int16_t distance = land_object(o);
    if (distance == 0) continue;
    const std::int16_t step = static_cast<std::int16_t>(std::min<int>(o.fall_step, distance));
    if (media_.shift_sprite(o.asset.handle, 0, step)) moved = true;
  }
  if (moved) return;  // the next pass goes on at the next idle tick
  // Everything rests: the hit rectangles follow the sprites (an object without a sprite keeps its own and
  // does not stop the others from following theirs).
  for (auto& o : objects) {
    if (!o->enabled()) continue;
    if (const std::optional<rect16> r = sprite_rect_of(*o)) o->spot.move_to(r->left, r->top);
  }
  settle_pending = 0;
}

}  // namespace pebbrin
