#include "preschool/runtime/engine/host_requests.h"

#include <utility>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_changes.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

bool exists(Media& media, const std::string& name) {
  return media.containers.asset_exists(name);
}

sprite* item_sprite(Media& media, const host_item& item) {
  if (sprite* s = sprite_by_handle(media, item.handle)) return s;
  return item.empty() ? nullptr : media.sprites.find_sprite(item.name);
}

// The end record that shows `name` at (x, y) with the priority when the speech ends: the sprite of that name
// standing there, or a new hidden one.
end_record show_at_end(Media& media, const std::string& name, std::int16_t x, std::int16_t y,
                       std::int16_t priority) {
  sprite* s = media.sprites.find_sprite_at(name, x, y);
  if (s == nullptr) {
    s = media.sprites.create_sprite(name, "", kStill, x, y, std::nullopt, true,
                                    media.engine.platform.clock().now_ms());
    s->play_flags &= static_cast<std::uint8_t>(~(kPlayRunning | kPlayVisible));
  }
  if (s->name.handle == -1) s->name.handle = media.sprites.next_anim_id();
  return {s->name.handle, x, y, priority, 2};
}

}  // namespace

void host_get(Media& media, const host_item& object, bool /*no_wait*/) {
  if (!exists(media, object.name)) {
    media.containers.end_if_lost(object.name);
    report_missing(media, object.name);
    return;
  }
  actor_go_get(media, object.name, object.handle);
  wait_til_done(media);
}

void host_put(Media& media, int x, int y, bool /*no_wait*/) {
  const std::uint32_t interrupts = media.plays.interrupts;
  sprite* host = host_actor_sprite(media);
  sprite* object = host != nullptr ? media.sprites.validate_sprite(host->carried) : nullptr;
  const std::int16_t object_handle = object != nullptr ? object->name.handle : std::int16_t{-1};
  const bool carrying = media.host.host_carrying && object != nullptr;
  media.host.arrival_unshown = false;
  const bool started = actor_go_put(media, x, y) != nullptr;
  wait_til_done(media);
  const bool cut_short = media.plays.interrupts != interrupts;
  const bool unshown = std::exchange(media.host.arrival_unshown, false);
  // A carry whose stream could not be opened never started: the host lets go of the object where he stands.
  const bool not_started = carrying && !started;
  if (not_started) media.host.host_carrying = false;
  if ((!cut_short && !unshown && !not_started) || media.host.host_carrying) return;
  // A click cut the put-down short, or the carry could not be shown, and the host let go of the object where
  // he was; or he reached the place but his put-down could not be shown (its stream missing or unreadable).
  // He stands plainly, not in the pose of the move (his still kept it), and the object lies where the child
  // can take it, in front of him: where he was, or where it was to be put.
  actor_stand_plainly(media);
  object = object_handle != -1 ? media.sprites.find_by_handle(object_handle) : nullptr;
  if (object != nullptr) {
    if (unshown && !cut_short) put_object_at(media, *object, x, y);
    bring_in_front_of_host(media, *object);
  }
  wait_til_done(media);
}

void host_stand(Media& media, int x, int y, int body_mode, int flags, const host_item& object,
                bool /*no_wait*/) {
  if (object.empty()) {
    actor_stand(media, x, y, body_mode, flags);
  } else if (exists(media, object.name)) {
    sprite* s = item_sprite(media, object);
    actor_stand_carrying(media, s != nullptr ? s->name.handle : object.handle, x, y, flags);
  } else {
    return;
  }
  wait_til_done(media);
}

void host_walk_to_x(Media& media, int x, int walk_style, int body_mode, bool /*no_wait*/) {
  media.host.walk_style = walk_style;
  actor_walk_to_x(media, x, body_mode);
  wait_til_done(media);
}

void host_speech_change_base(Media& media, const host_item& speech, int x, int y, const host_item& new_base,
                             const host_item& object, bool no_wait, bool relocate) {
  std::string name = speech.name;
  const int kind = resolve_play_file(media, name, kPlayByName);
  if (kind == kPlayStream) {
    if (!new_base.empty() && !exists(media, new_base.name)) {
      report_missing(media, new_base.name);
      return;
    }
    std::uint16_t flags = no_wait ? kPlayFlagNoWait : 0;
    if (relocate) flags |= kPlayFlagRelocate;
    std::vector<end_record> records;
    if (!new_base.empty())
      records.push_back(show_at_end(media, new_base.name, static_cast<std::int16_t>(x),
                                    static_cast<std::int16_t>(y), kFrontPriority));
    if (sprite* o = item_sprite(media, object)) {
      if (o->name.handle == -1) o->name.handle = media.sprites.next_anim_id();
      records.push_back({o->name.handle, o->x, o->y, -1, 2});
    }
    actor_do_base(media, name, nullptr, flags, std::move(records));
    wait_til_done(media);
    return;
  }
  if (sprite* o = item_sprite(media, object)) {
    stop_anim(media, o->name.name(), o->name.handle, true);
    wait_til_done(media);
  }
  host_play(media, speech.name, kPlayByName, 0, false);
  if (!new_base.empty()) {
    if (!exists(media, new_base.name)) {
      report_missing(media, new_base.name);
      return;
    }
    sprite* s = create_anim_sprite(media, new_base.name, static_cast<std::int16_t>(x),
                                   static_cast<std::int16_t>(y), -1, 2);
    s->name.handle = media.sprites.next_anim_id();
    wait_til_done(media);
  }
}

void reset_host_for_scene(Media& media) {
  media.host.walk_style = kDefaultWalkStyle;
}

}  // namespace pebbrin
