#include "preschool/runtime/engine/base_sprites.h"

#include "preschool/core/engine.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

sprite* create_plain_sprite(Media& media, std::string_view name, std::int16_t x, std::int16_t y,
                            int /*priority*/, std::function<void()> completion, int flags) {
  // Made at a free priority (which moves nobody), then set, not applied: the sprites already at the front
  // level keep their places, and this newer one is drawn in front of them (equal priorities draw in list
  // order).
  sprite* s = create_anim_sprite(media, name, x, y, -1, 0);
  s->priority = kFrontPriority;
  s->completion = std::move(completion);
  if ((flags & kPlainRelease) != 0) s->link_flags |= kLinkRelease;
  if ((flags & kPlainTick) != 0) animate_tick(media);
  return s;
}

sprite* create_sprite_behind(Media& media, std::string_view name, std::int16_t x, std::int16_t y,
                             std::string_view reference) {
  const sprite* in_front = reference.empty() ? nullptr : media.sprites.find_sprite(reference);
  int priority = 1;
  if (in_front != nullptr) {
    priority = in_front->priority + 1;
  } else if (const int back = back_most_priority(media); back >= 0) {
    priority = back + 1;
  }
  sprite* s = create_anim_sprite(media, name, x, y, -1, 0);  // a free priority first: nobody moves twice
  rect_list dirt;
  media.sprites.set_sprite_priority(*s, static_cast<std::uint16_t>(priority), dirt);
  for (const Rect32& r : dirt) add_dirty(media.dirty, r);
  return s;
}

sprite* create_base_sprite(Media& media, int mode, std::string_view name, std::int16_t x, std::int16_t y,
                           const sprite& animation) {
  switch (mode) {
    case kBaseBehind:
      return create_sprite_behind(media, name, x, y, animation.name.name());
    case kBasePlain:
      return create_plain_sprite(media, name, x, y, -1, nullptr, 0);
    default:
      return create_anim_sprite(media, name, x, y, -1, 2);
  }
}

}  // namespace pebbrin
