/*
 * Keeps an object's asset, hit rectangles and flags in step with its sprite on screen. The sprite,
 * when there is one, decides where the object is; the hot spot stands in for it otherwise, so code
 * that moves the sprite also moves the spot. Script changes arrive through update_field(), which
 * hands asset changes to change_asset() and asks the scene for a new landing after flag or
 * position changes. The initial asset, position and rectangles saved at construction are what the
 * restore methods and reset_object() go back to.
 */
#include "preschool/core/definitions/def_object.h"

#include <array>
#include <cstring>

#include "preschool/core/script/field_reader.h"
#include "preschool/core/script/field_values.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/messages.h"
#include "preschool/core/scene_context.h"
#include "preschool/core/text.h"

namespace pebbrin {

object::object(scene_context& scene, compfile& file) : scene_(scene) {
  position read_position;  // an object's position is its hot spot's point
  // The nine booleans each replace the whole flag word, so the VISIBLE slot's word is the complete one.
  const std::array<field_destination, 22> destinations{
      &asset,     &carry_icon, &read_position, &spot,     &flags, &flags, &dropset, &getset,
      &timeout,   &hitblock,   &delay,         &flags,    &flags, &flags, &flags,   &entrance_anim,
      &exit_anim, &flags,      &carry_spot,    &priority, &flags, &flags};
  read_definition_fields(file, name, kObjectFields, destinations);
  delay = seconds_to_ticks(delay);
  // The initial and previous assets are copied before the handle is drawn, so they do not share
  // the handle of the live sprite. The spot copies likewise need the fields to have been read.
  initial_asset = asset;
  previous_asset = asset;
  initial_position = {spot.x, spot.y, -1};
  initial_spot = spot;
  asset.handle = scene_.media().next_anim_id();
}

std::span<const field_descriptor> object::get_field_table() const {
  return kObjectFields;
}

rect16 object::get_rect() {
  if (asset.first_char() != 0) {
    // An asset name alone is not enough: while the media layer has no sprite for the handle, the
    // hit rectangles' bounds are used.
    if (std::optional<rect16> r = scene_.media().sprite_rect(asset.handle)) return *r;
  }
  return spot.bounds();
}

void object::select() {
  state |= kStateUnderMouse;
  scene_.media().set_sparkle_target((flags & kFlagSparkle) != 0 ? &spot : nullptr);
}

position object::object_position() {
  if (asset.first_char() != 0) {
    if (std::optional<rect16> r = scene_.media().sprite_rect(asset.handle)) return {r->left, r->top, -1};
  }
  return {spot.x, spot.y, -1};
}

void object::set_asset(const path& new_asset) {
  // previous_asset takes the outgoing asset, unless it already has that name. With "a" as previous
  // and "b" as current, setting "c" leaves "b" as previous.
  if (std::strcmp(asset.name(), previous_asset.name()) != 0) previous_asset = asset;
  asset = new_asset;
}

void object::set_asset_name(const char* text) {
  if (std::strcmp(asset.name(), previous_asset.name()) != 0) previous_asset = asset;
  asset.set_file_name(text);
}

void object::object_play(const path& file, const path* base, std::int16_t x, std::int16_t y,
                         int priority_mode, int sync) {
  MediaInterface& media = scene_.media();
  // Playing from the origin wins over given coordinates: a call with (120, 80) still plays at (0,
  // 0).
  if ((flags & kFlagPlayFromOrigin) != 0) {
    x = 0;
    y = 0;
  } else if (x == -1 && y == -1) {
    const position at = object_position();
    x = at.x;
    y = at.y;
  }
  if (base == nullptr) {
    media.play_anim(file, asset.first_char() != 0 ? &asset : nullptr, x, y, priority_mode, sync);
    return;
  }
  media.play_anim_change_base(file, asset, *base, x, y, priority_mode, sync);
  // The new base must be the asset before get_rect() is called, because the sprite is looked up by
  // the asset's handle. The hit rectangles then follow the base's top-left corner, which may
  // differ from the old one.
  set_asset(*base);
  const rect16 now = get_rect();
  spot.move_to(now.left, now.top);
}

void object::apply_visibility() {
  if (asset.first_char() != 0) scene_.media().show_sprite(asset.handle, visible());
}

void object::restore_flag(std::uint32_t bit) {
  // Takes one bit from the snapshot update_field() made before the latest boolean change and
  // leaves the others as they are now. For example, flags 0x20 with previous flags 0xA0 and bit
  // 0x80 become 0xA0, and the sprite is shown again.
  flags = (flags & ~bit) | (previous_flags & bit);
  if ((bit & kFlagVisible) != 0) apply_visibility();
}

void object::use_carry_hotspot() {
  if (carry_spot.count == 0) return;
  // The rectangle is read before the spot is replaced, since without a sprite it is computed from
  // the spot itself.
  const rect16 r = get_rect();
  spot = carry_spot;
  spot.move_to(r.left, r.top);
}

void object::use_initial_hotspot() {
  const rect16 r = get_rect();
  spot = initial_spot;
  spot.move_to(r.left, r.top);
}

void object::restore_initial_asset() {
  if (std::strcmp(asset.name(), initial_asset.name()) == 0) return;
  MediaInterface& media = scene_.media();
  // A fresh handle keeps the incoming sprite apart from the outgoing one, as both are passed to
  // the same replace call. The old asset has to stay in place until that call is done.
  initial_asset.handle = media.next_anim_id();
  const position at = object_position();
  media.replace_anim(initial_asset, asset, at.x, at.y);
  asset = initial_asset;
  if (!visible()) media.show_sprite(asset.handle, false);
}

void object::restore_initial_position() {
  if (asset.first_char() == 0) return;
  scene_.media().move_sprite_and_wait(asset.handle, initial_position.x, initial_position.y);
  spot.move_to(initial_position.x, initial_position.y);
  scene_.find_landing(*this);
}

void object::reset_object() {
  restore_initial_asset();
  restore_initial_position();
  // The steps before only move the current rectangles, and the position step does nothing without
  // an asset. This assignment brings back the initial shapes and point in both cases.
  spot = initial_spot;
}

void object::change_asset(const std::string& text) {
  if (text == asset.name()) return;
  MediaInterface& media = scene_.media();
  quickpath next;
  next.set_name(text.c_str());
  next.handle = media.next_anim_id();
  // The position is taken while the old asset is still set; afterwards its sprite could no longer
  // be found and the new asset might appear elsewhere.
  const position at = object_position();
  if (text == "NULL" || next.first_char() == 0) {
    if (asset.first_char() != 0) {
      // The exit animation hides the asset's sprite as it starts and removes it when it ends.
      if (exit_anim.first_char() != 0)
        media.play_combo(exit_anim, &asset, nullptr, at.x, at.y, 0, kSyncWaitTilDone);
      else
        media.stop_anim_at_and_wait(asset.handle, at.x, at.y);
    }
    // The asset is cleared directly rather than through set_asset(), so the outgoing one is
    // remembered here by the same rule.
    if (std::strcmp(asset.name(), previous_asset.name()) != 0) previous_asset = asset;
    asset.clear();
    return;
  }
  if (asset.first_char() == 0) {
    // The entrance animation ends by showing the new asset, made hidden at the position while it plays.
    if (entrance_anim.first_char() != 0)
      media.play_combo(entrance_anim, nullptr, &next, at.x, at.y, kPlayComboShowAfter | kPlayComboAfterHere,
                       kSyncWaitTilDone);
    else
      media.play_anim_at(next, at.x, at.y);
    set_asset(next);
    // The priority is applied when an object without an asset gets one; the replacement branch
    // below does not apply it again.
    media.apply_priority(asset.handle, priority);
  } else {
    media.replace_base(asset.handle, next, at.x, at.y);
    set_asset(next);
  }
  // A flag change is not involved here, so an object whose VISIBLE flag is off needs its new
  // sprite hidden explicitly.
  if (!visible()) media.show_sprite(asset.handle, false);
}

void object::update_field(const field_value& value, int index) {
  if (boolean_mask(kObjectFields, index) != 0) {
    // One snapshot serves all the flags: a second boolean update overwrites it, and restore_flag()
    // then goes back only to the state before that second update.
    previous_flags = flags;
    set_boolean_field(kObjectFields, index, value_text(value), flags);
    // Becoming sticky ends a carry of this object; clearing the flag does not touch the carry.
    if (index == kSticky && (flags & kFlagSticky) != 0) scene_.end_carry_of(*this);
    if (index == kVisible) apply_visibility();
    if (asset.first_char() != 0) scene_.find_landing(*this);
    return;
  }
  switch (index) {
    case kAsset:
      change_asset(value_text(value));
      return;
    case kCarryIconArt: {
      // The icon changes its name but must keep its handle, so the handle is saved around
      // set_name().
      const std::int16_t handle = carry_icon.handle;
      carry_icon.set_name(value_text(value).c_str());
      carry_icon.handle = handle;
      return;
    }
    case kPosition: {
      const position p = value_position(value);
      const bool has_asset = asset.first_char() != 0;
      if (has_asset) scene_.media().move_sprite_and_wait(asset.handle, p.x, p.y);
      spot.move_to(p.x, p.y);
      if (has_asset) scene_.find_landing(*this);
      return;
    }
    case kHotspot: {
      // Script rectangles are relative to the object, so they are placed from its present
      // position.
      const position at = object_position();
      spot.set_relative(value_hot_spot(value), at.x, at.y);
      return;
    }
    case kDropset:
    case kGetset:
    case kTimeout:
    case kHitblock: {
      EXTENDED_CMD* refs[] = {&dropset, &getset, &timeout, &hitblock};
      // The four references are picked by distance from kDropset, which relies on their indices
      // being consecutive: kTimeout is 8 and kDropset 6, giving refs[2]. Reordering the enum means
      // reordering this array.
      refs[index - kDropset]->assign(scene_, value_text(value).c_str(), kMaskPerformable);
      return;
    }
    case kDelay:
      delay = seconds_to_ticks(value_number(value));
      return;
    case kEntranceAnim:
      entrance_anim.set_name(value_text(value).c_str());
      return;
    case kExitAnim:
      exit_anim.set_name(value_text(value).c_str());
      return;
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported object field update"});
  }
}

field_value object::get_field(int index) {
  if (const std::uint32_t mask = boolean_mask(kObjectFields, index); mask != 0) {
    return std::string((flags & mask) != 0 ? "TRUE" : "FALSE");
  }
  switch (index) {
    case kAsset:
      return std::string(asset.name());
    case kCarryIconArt:
      return std::string(carry_icon.name());
    case kPosition:
      return spot;
    case kDropset:
      return dropset.name_text();
    case kGetset:
      return getset.name_text();
    case kTimeout:
      return timeout.name_text();
    case kHitblock:
      return hitblock.name_text();
    case kDelay:
      return ticks_to_seconds(delay);
    case kEntranceAnim:
      return std::string(entrance_anim.name());
    case kExitAnim:
      return std::string(exit_anim.name());
    default:
      fatal_error_parts(scene_.engine(), {"Unsupported object field get"});
  }
}

std::uint32_t flag_mask_by_name(std::string_view text) {
  if (same_text_ignoring_case(text, "ALL_OBJECTS")) return 0xFFFF;
  for (int i = 0; i < static_cast<int>(kObjectFields.size()); ++i) {
    if (kObjectFields[i].type == kTypeBoolean && same_text_ignoring_case(kObjectFields[i].name, text)) {
      return boolean_mask(kObjectFields, i);
    }
  }
  return 0;
}

bool object_matches(const object& obj, std::string_view text) {
  if (obj.name && *obj.name == text) return true;
  // Text that names no boolean field gives the mask 0, so it can match by name only.
  return (obj.flags & flag_mask_by_name(text)) != 0;
}

}  // namespace pebbrin
