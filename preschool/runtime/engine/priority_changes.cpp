#include "preschool/runtime/engine/priority_changes.h"

#include <algorithm>
#include <string>

#include "preschool/core/messages.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/sprites/sprite.h"

namespace pebbrin {

void change_priority(Media& media, std::string_view item, std::int16_t handle, std::string_view reference,
                     std::int16_t reference_handle, int mode) {
  const bool item_found = media.containers.asset_exists(std::string(item));
  const bool reference_found = reference.empty() || media.containers.asset_exists(std::string(reference));
  if (!item_found || !reference_found) {
    trace(1, "ChangePrior base file missing " + std::string(item) + " or ",
          reference.empty() ? std::string_view("none") : reference);
    return;
  }
  int priority = priority_from_mode(media, mode, reference_handle, reference);
  sprite* s = sprite_by_handle(media, handle);
  // Taking the back-most priority would push the sprite holding it one step further back, in front of
  // which this one would then stand: behind all means one step behind the back-most other sprite.
  if (mode == kToBack && s != nullptr) {
    int back = -1;
    for (auto& other : media.sprites.all()) {
      if (other.get() != s && other->kind != kSparkle && other->kind != kCursorFollower)
        back = std::max<int>(back, other->priority);
    }
    priority = back < 0 ? s->priority : back + 1;
  }
  if (s != nullptr) choose_free_priority(media, s, priority);
  wait_til_done(media);
}

}  // namespace pebbrin
