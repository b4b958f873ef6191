// The one list of sprites, newest first: creating (and reusing) sprites, deleting them with their cells,
// finding them by name, place or handle, linking them, moving them, and their depth order (a smaller
// priority lies nearer the viewer).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preschool/runtime/sprites/sprite.h"

namespace pebbrin {

class sprite_list {
 public:
  using Rects = std::vector<Rect32>;

  // Upper-cases the name; unless `always_new`, reuses the sprite of that name (a still only when it is at
  // (x, y)). A new sprite gets cell 0 and goes first in the list. Either way its creation tick is `now`.
  sprite* create_sprite(std::string_view name, std::string_view second_name, std::uint8_t kind,
                        std::int16_t x, std::int16_t y, const std::optional<play_callback>& callback,
                        bool always_new, std::uint32_t now);
  // Sparkles are never deleted. The hand-over sprite becomes current when the current one goes.
  void delete_sprite(sprite* s);
  void delete_sprite_named(std::string_view name);
  // Deletes every sprite, sparkles too.
  void release_all();

  sprite* find_sprite(std::string_view name);
  // -1 for x or y matches any.
  sprite* find_sprite_at(std::string_view name, int x, int y);
  sprite* find_plain_sprite_at(int x, int y);
  sprite* find_by_prefix(std::string_view prefix);
  sprite* find_plain_by_prefix(std::string_view prefix);
  sprite* find_by_handle(std::int16_t handle);
  // Links the sprite named after `name` (see the naming rules in the source); answers the linked sprite.
  sprite* link_sprite(sprite& s, std::string_view name);

  // Records the old and the new rectangle of the first cell in `rects` and moves it; marks the sprite
  // running. Only for a sprite whose first cell has a picture.
  void move_sprite(sprite& s, std::int16_t x, std::int16_t y, Rects& rects);
  std::optional<Rect32> sprite_rect(sprite& s);

  bool sprites_busy() const;
  bool any_sprite_running(bool skip_waiting) const;
  sprite* first_running_sprite();
  bool sprite_listed(const sprite* s) const;
  sprite* validate_sprite(sprite* s) const { return sprite_listed(s) ? s : nullptr; }
  frame_cell* cell_with_picture(const Dib* picture);

  // Deletes the sprites nobody needs: not visible, not running, not hidden while frozen, still or animation,
  // not pointed at by another sprite or an end record, and not used by the scene.
  void release_unused_sprites(const std::function<bool(const sprite&)>& used_by_scene);
  // An end record for the play requests: with flag 2 the child sprite is found (by name and place) or made
  // (neither running nor visible, with a fresh animation id); with flag 0x2000 it must exist.
  std::optional<end_record> attach_node(sprite& owner, std::string_view child, std::uint16_t flags,
                                        std::int16_t x, std::int16_t y, std::int16_t priority,
                                        std::uint32_t now);
  std::int16_t next_anim_id() { return next_anim_id_++; }
  // "%s X:%d Y:%d Z:%d \r\n" for every visible running sprite with frames.
  std::string sprite_report() const;

  // Depth order.
  sprite* top_priority_sprite();
  sprite* next_lower_sprite(std::uint16_t p);
  sprite* sprite_with_priority(std::uint16_t p);
  // Gives the sprite priority p, pushing a run of sprites that hold p, p+1, ... one step back each.
  // `dirty` receives the rectangles of visible sprites that meet the sprite.
  void set_sprite_priority(sprite& s, std::uint16_t p, Rects& dirty);
  // Every sprite from the one nearest the back to the front; sprites of equal priority all take part, the
  // earlier in the list nearer the front.
  std::vector<sprite*> back_to_front();

  std::list<std::unique_ptr<sprite>>& all() { return sprites_; }
  sprite* current = nullptr;
  int count = 0;

 private:
  std::list<std::unique_ptr<sprite>> sprites_;
  std::int16_t next_anim_id_ = 1;
};

}  // namespace pebbrin
