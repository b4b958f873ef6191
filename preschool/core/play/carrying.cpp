// Carrying an object with the mouse: the pick-up, the drag that moves its sprite with the cursor, and the
// drop that lets it fall onto what lies below.
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin {

namespace {
constexpr std::int16_t kIconPriority = 2;
}  // namespace

// An object with a carry icon is carried as a separate icon sprite while its own sprite is hidden;
// without an icon its own sprite is dragged. The carry record is written only once there is a
// sprite to drag, otherwise the answer is false.
bool scene::pick_up(object& obj, position at) {
  carry_state& carry = engine_.script.carry;
  path carried = obj.asset;
  bool has_sprite = false;
  if (obj.carry_icon.first_char() != 0) {
    if (obj.asset.first_char() != 0) {
      media_.show_sprite(obj.asset.handle, false);
    } else if (carry.last_x >= 0 && carry.last_y >= 0) {
      // With no picture of its own the object starts from the last carry position, unless that was
      // reset to -1 by a drop.
      at = {carry.last_x, carry.last_y, -1};
    }
    media_.place_cursor_in_window(at.x, at.y);
    carried = obj.carry_icon;
    carried.handle = media_.next_anim_id();
    if (const std::optional<std::int16_t> id = media_.create_sprite(carried, at.x, at.y, kIconPriority)) {
      carried.handle = *id;
      has_sprite = true;
    }
    obj.carry_icon.handle = carried.handle;
  } else {
    media_.place_cursor_in_window(at.x, at.y);
    has_sprite = sprite_rect_of(obj).has_value();
  }
  if (!has_sprite) return false;
  carry.carrying = true;
  carry.item = carried;
  carry.last_x = at.x;
  carry.last_y = at.y;
  carry.carried = &obj;
  if (engine_.globals != nullptr) {
    engine_.globals->variables.set_value("G_lastObj", obj.name_text());
    engine_.globals->variables.set_value("G_iconArt", carried.name());
  }
  carry.saved_cursor = engine_.script.current_cursor;
  media_.hide_cursor();
  media_.drag_sprite(carried.handle);
  // True means that nothing has to be restored. A drop with an icon clears it, and
  // restore_after_carry sets it again, so the restore runs at most once for that drop.
  engine_.script.restore_guard = true;
  return true;
}

// Moves by the difference from the last position: from (100, 80) to a cursor at (104, 77) the
// sprite is offset by 4 and -3.
void scene::drag_carried_object(std::int16_t cursor_x, std::int16_t cursor_y) {
  carry_state& carry = engine_.script.carry;
  if (!carry.carrying) return;
  media_.drag_sprite(carry.item.handle);
  const auto dx = static_cast<std::int16_t>(cursor_x - carry.last_x);
  const auto dy = static_cast<std::int16_t>(cursor_y - carry.last_y);
  if (dx == 0 && dy == 0) return;
  const std::optional<MediaInterface::offset_result> moved =
      media_.offset_anim(carry.item.handle, dx, dy, play_height());
  if (!moved) return;
  // The cursor is pulled back to where the sprite was stopped, so that the next difference starts
  // from the sprite's real position.
  if (moved->clamped) media_.place_cursor_in_window(moved->x, moved->y);
  carry.last_x = moved->x;
  carry.last_y = moved->y;
}

void scene::drop_carried_object(std::int16_t x, std::int16_t y) {
  carry_state& carry = engine_.script.carry;
  media_.choose_cursor(carry.saved_cursor);
  // carry.carried stays set here: perform_drop_sets compares it with the landing object to
  // recognise this drop, and clears it then.
  carry.carrying = false;
  carry.last_x = carry.last_y = -1;
  if (object* dropped = carry.carried) {
    const bool with_icon = dropped->carry_icon.first_char() != 0;
    if (with_icon) {
      // Cleared before the drop set runs, so that a restore made by the drop set itself takes
      // effect and the later call finds nothing left to do.
      engine_.script.restore_guard = false;
    } else {
      hot_spot placed = dropped->initial_spot;
      placed.move_to(x, y);
      dropped->spot = placed;
    }
    dropped->dropset.perform(*this);
    restore_after_carry(*dropped);
  }
  request_settle(0);
}

void scene::restore_after_carry(object& obj, const char* new_asset) {
  if (engine_.script.restore_guard) return;
  engine_.script.restore_guard = true;
  if (obj.carry_icon.first_char() == 0) return;
  if (new_asset != nullptr) obj.set_asset_name(new_asset);
  const carry_state& carry = engine_.script.carry;
  const std::int16_t icon = carry.item.handle;
  // The icon's place must be read before its sprite is removed; without a rectangle the object's
  // current spot serves instead.
  const std::optional<rect16> icon_rect = media_.sprite_rect(icon);
  const std::int16_t x = icon_rect ? icon_rect->left : obj.spot.x;
  const std::int16_t y = icon_rect ? icon_rect->top : obj.spot.y;
  media_.remove_sprite(icon);
  if (obj.asset.first_char() == 0) return;
  media_.remove_sprite(obj.asset.handle);
  if (const std::optional<std::int16_t> id = media_.create_sprite(obj.asset, x, y, -1))
    obj.asset.handle = *id;
  // When the object now looks like its icon, the spot made for the icon fits it, provided that
  // spot has rectangles.
  const bool own_icon = std::string(obj.carry_icon.name()) == obj.asset.name() && obj.carry_spot.count > 0;
  hot_spot placed = own_icon ? obj.carry_spot : obj.initial_spot;
  placed.move_to(x, y);
  obj.spot = placed;
}

rect16 scene::carried_rect() {
  const carry_state& carry = engine_.script.carry;
  // An empty rectangle is the answer both when nothing is carried and when the sprite has no
  // rectangle.
  if (!carry.carrying) return {};
  return media_.sprite_rect(carry.item.handle).value_or(rect16{});
}

}  // namespace pebbrin
