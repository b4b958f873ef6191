// Everything the definitions and the scene ask of the media side of the program (display, containers,
// sprites, plays, sparkles and the cursor). The program plugs its media layer in; tests plug a recorder in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/hot_spot.h"
#include "preschool/core/path.h"

namespace pebbrin {

class MediaInterface {
 public:
  virtual ~MediaInterface() = default;

  // Display and backgrounds.
  virtual bool display_held() = 0;
  virtual void hold_display() = 0;
  // Closes every open container.
  virtual void close_containers() = 0;
  // Where the asset's file lies; nullopt when it cannot be found.
  virtual std::optional<std::string> find_asset_file(const std::string& name) = 0;
  // Loads a file found by find_asset_file (or, with nullopt, the missing asset `name`) as the background.
  virtual void load_background(const std::string& name, const std::optional<std::string>& file) = 0;
  // Asks the program to end at its next idle moment.
  virtual void request_quit() = 0;

  // Sprites and plays. A sprite is known by its animation id (a path's handle).
  virtual std::int16_t next_anim_id() = 0;
  virtual std::optional<rect16> sprite_rect(std::int16_t anim_id) = 0;
  virtual std::optional<rect16> host_actor_rect() = 0;
  virtual void move_sprite_and_wait(std::int16_t anim_id, std::int16_t x, std::int16_t y) = 0;
  virtual void show_sprite(std::int16_t anim_id, bool visible) = 0;
  // Starts `anim` at (x, y); with `entrance`, the entrance animation plays first and leads into it.
  virtual void play_anim_at(const path& anim, const path* entrance, std::int16_t x, std::int16_t y) = 0;
  // Removes the sprite at (x, y); with `exit`, the exit animation plays first and ends it.
  virtual void stop_anim_at(std::int16_t anim_id, const path* exit, std::int16_t x, std::int16_t y) = 0;
  // Replaces the sprite's base animation by `anim` at (x, y).
  virtual void replace_base(std::int16_t anim_id, const path& anim, std::int16_t x, std::int16_t y) = 0;
  // BEHIND_HOST (1) or INFRONT_HOST (2) drawing priority for the sprite; 0 changes nothing.
  virtual void apply_priority(std::int16_t anim_id, std::uint32_t priority) = 0;

  // Sparkles: the hot spot to sparkle (null for none), and stopping the running sparkles.
  virtual void set_sparkle_target(const hot_spot* target) = 0;
  virtual void stop_sparkles() = 0;

  // The cursor, in screen coordinates.
  virtual std::pair<std::int16_t, std::int16_t> cursor_position() = 0;
  virtual void hide_cursor() = 0;
  // Puts the cursor at the point and makes the current cursor shape visible again.
  virtual void restore_cursor(std::int16_t x, std::int16_t y) = 0;
  // Puts the cursor at a play-area point (plus the window's client origin), when the main window exists.
  virtual void place_cursor_in_window(std::int16_t x, std::int16_t y) = 0;
};

}  // namespace pebbrin
