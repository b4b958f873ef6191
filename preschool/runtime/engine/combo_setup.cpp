#include "preschool/runtime/engine/combo_setup.h"

#include <string>

#include "preschool/core/engine.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_sprites.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

bool placed(std::int16_t x, std::int16_t y) {
  return x != -1 || y != -1;
}

// The running sprite of an item: at the position by its name when one is given, else by its handle, else by
// its name.
sprite* find_base(Media& media, const base_item& item, std::int16_t x, std::int16_t y) {
  if (placed(x, y)) return item.name.empty() ? nullptr : media.sprites.find_sprite_at(item.name, x, y);
  if (sprite* s = sprite_by_handle(media, item.handle)) return s;
  return item.name.empty() ? nullptr : media.sprites.find_sprite(item.name);
}

// End records find their sprites by handle: a base without one gets a fresh one.
std::int16_t handle_of(Media& media, sprite& s) {
  if (s.name.handle == -1) s.name.handle = media.sprites.next_anim_id();
  return s.name.handle;
}

void place_sprite(Media& media, sprite& s, int priority) {
  rect_list dirt;
  media.sprites.set_sprite_priority(s, static_cast<std::uint16_t>(priority), dirt);
  for (const Rect32& r : dirt) add_dirty(media.dirty, r);
}

// The still picture shown when a combo's animation ends: always a sprite of its own (never a base that
// happens to stand there), hidden until then, with a fresh handle the end record finds it by.
void make_end_still(Media& media, sprite& animation, const combo& c, const std::string& before_name) {
  std::string name = c.file.substr(0, c.file.rfind('.')) + ".BMP";
  if (!media.containers.asset_exists(name)) {
    if (before_name.empty()) return;
    name = before_name;
  }
  const std::uint32_t now = media.engine.platform.clock().now_ms();
  sprite* still =
      media.sprites.create_sprite(name, "", kStill, c.start_x, c.start_y, std::nullopt, true, now);
  still->x = c.start_x;
  still->y = c.start_y;
  if (!still->cells.empty()) set_cell_place(*still, still->cells.back().number, c.start_x, c.start_y);
  still->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
  still->name.handle = media.sprites.next_anim_id();
  place_sprite(media, *still, choose_free_priority(media, nullptr, -1));
  animation.end_records.push_back({still->name.handle, -1, -1, -1, kEndRecordShowAtEnd});
}

// The before base: with kComboCreateBefore made by its mode at the before position (and left standing),
// else the running sprite hidden when the animation shows its first frame. Answers the base's name.
std::string link_before(Media& media, sprite& animation, const combo& c) {
  base_item item{c.before_name, c.before_handle};
  if (!item.named() && placed(c.before_x, c.before_y)) {
    if (sprite* standing = media.sprites.find_plain_sprite_at(c.before_x, c.before_y))
      item.name = standing->name.name();
  }
  if (!item.named()) return {};
  if ((c.flags & kComboCreateBefore) != 0) {
    if (item.name.empty()) {  // an item known by its handle alone: the name of its sprite
      const sprite* known = find_base(media, item, -1, -1);
      if (known == nullptr) return {};
      item.name = known->name.name();
    }
    sprite* made = create_base_sprite(media, c.before_mode, item.name, c.before_x, c.before_y, animation);
    if (item.handle != -1) made->name.handle = item.handle;
    made->draw_flags |= kDrawWaiting;
    return item.name;
  }
  sprite* before = find_base(media, item, c.before_x, c.before_y);
  if (before == nullptr) return item.name;
  animation.end_records.push_back({handle_of(media, *before), -1, -1, -1, kEndRecordHideAtStart});
  return before->name.name();
}

// The after base: the after item, else the before item's own sprite (without a before position), else the
// plain sprite standing at the after position. Made by the after mode when there is none or a position is
// given; a found one is put just behind (mode 0) or at (mode 1) the animation's priority.
void link_after(Media& media, sprite& animation, const combo& c) {
  base_item item{c.after_name, c.after_handle};
  const bool after_placed = placed(c.after_x, c.after_y);
  sprite* found = nullptr;
  if (item.named()) {
    found = find_base(media, item, c.after_x, c.after_y);
  } else if (!placed(c.before_x, c.before_y) && base_item{c.before_name, c.before_handle}.named()) {
    item = {c.before_name, c.before_handle};
    found = find_base(media, item, -1, -1);
  } else if (after_placed) {
    found = media.sprites.find_plain_sprite_at(c.after_x, c.after_y);
    if (found != nullptr) item.name = found->name.name();
  }
  if (found == nullptr && item.name.empty()) return;  // nothing named that could be made

  sprite* after = found;
  if (found == nullptr || after_placed) {
    const std::string name = item.name.empty() ? found->name.name() : item.name;
    after = create_base_sprite(media, c.after_mode, name, c.after_x, c.after_y, animation);
    after->draw_flags |= kDrawWaiting;
    // A base made to come back at the end stays out of sight until then.
    if (after != found && (c.flags & kComboShowAfter) != 0)
      after->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
  } else if (c.after_mode == kBaseBehind) {
    place_sprite(media, *after, animation.priority + 1);
  } else if (c.after_mode == kBasePlain) {
    after->priority = animation.priority;  // level with it; the newer animation stays in front
    for (const frame_cell& cell : after->cells)
      for (const Rect32& r : cell.drawn) add_dirty(media.dirty, r);
  }
  if (item.handle != -1) after->name.handle = item.handle;

  if ((c.flags & kComboShowAfter) != 0) {
    const bool moved = (c.flags & kComboAfterPlace) != 0 && after_placed;
    const auto flags = static_cast<std::uint16_t>(kEndRecordShowAtEnd |
                                                  ((c.flags & kComboRelocate) != 0 ? kEndRecordRelocate : 0));
    animation.end_records.push_back({handle_of(media, *after), moved ? c.after_x : std::int16_t{-1},
                                     moved ? c.after_y : std::int16_t{-1}, -1, flags});
  } else if (after != &animation) {
    animation.end_deleted = after;
    animation.succession_flags |= kSuccDelete;
  }
}

// The start position and, with kComboTarget, the target it moves toward (set moving unless
// kComboInPlace), with the directions from the comparison of the two.
void record_positions(Media& media, sprite& animation, const combo& c) {
  animation.start_x = c.start_x;
  animation.start_y = c.start_y;
  if ((c.flags & kComboStart) != 0 && (c.start_x != 0 || c.start_y != 0)) {
    if (STREAM_HANDLE* stream = media.find_stream(animation.stream))
      stream->set_stream_position(c.start_x, c.start_y, animation.priority);
  }
  if ((c.flags & kComboTarget) == 0) return;
  animation.target_x = c.target_x;
  animation.target_y = c.target_y;
  animation.offset_x = animation.offset_y = 0;
  if (c.target_x > c.start_x) animation.walk_flags |= kWalkForward;
  if (c.target_y > c.start_y) animation.draw_flags |= kDrawVerticalDown;
  if ((c.flags & kComboInPlace) == 0) animation.motion_flags |= kMotionWalking;
}

}  // namespace

void setup_combo(Media& media, sprite& animation, const combo& c) {
  animation.end_records.clear();
  animation.end_deleted = nullptr;
  animation.succession_flags &= static_cast<std::uint8_t>(~kSuccDelete);
  if ((c.flags & kComboNotAwaited) != 0) animation.draw_flags |= kDrawWaiting;
  if ((c.flags & kComboFront) != 0) animation.state_flags |= kStateFrontLevel;

  const std::string before_name = link_before(media, animation, c);
  link_after(media, animation, c);
  record_positions(media, animation, c);

  if ((c.flags & kComboFetch) != 0) animation.fetch_mark = true;
  if ((c.flags & kComboObject) != 0) {
    if (sprite* object = sprite_by_handle(media, c.object_handle)) {
      animation.carried = object;
      animation.motion_flags |= kMotionCarrying;
      object->priority = animation.priority;  // drawn at the animation's depth; the others keep theirs
      object->motion_flags |= kMotionRedraw;
      if ((c.flags & kComboObjectRelease) != 0) animation.link_flags |= kLinkRelease;
    }
  }
  if ((c.flags & kComboStill) != 0) make_end_still(media, animation, c, before_name);
}

sprite* start_speech_combo(Media& media, const combo& c, int priority, bool not_awaited,
                           std::function<void()> completion) {
  sprite* s = start_speech(media, c.file, priority, not_awaited, std::move(completion));
  if (s != nullptr) setup_combo(media, *s, c);
  return s;
}

sprite* start_anim(Media& media, const std::string& file, int priority, bool not_awaited,
                   std::function<void()> completion, const base_item& before, std::uint16_t flags,
                   int priority_handle, std::int16_t x, std::int16_t y, const base_item& after,
                   std::int16_t after_x, std::int16_t after_y) {
  combo c;
  c.file = file;
  c.flags = static_cast<std::uint16_t>(flags | kComboStart | (not_awaited ? kComboNotAwaited : 0));
  c.start_x = x;
  c.start_y = y;
  if (before.named()) {
    c.before_name = before.name;
    c.before_handle = before.handle;
  }
  const bool with_after = before.named() ? (flags & kComboShowAfter) != 0 || after.named()
                                         : (flags & kComboShowAfter) != 0 && after.named();
  if (with_after) {
    const base_item& shown = after.named() ? after : before;
    c.after_name = shown.name;
    c.after_handle = shown.handle;
    c.flags |= kComboShowAfter;
    if (after_x != -1) {
      c.after_x = after_x;
      c.after_y = after_y;
      c.flags |= kComboAfterPlace;
    }
  }
  return start_combo(media, c, priority, std::move(completion), priority_handle);
}

}  // namespace pebbrin
