// Everything the definitions and the scene ask of the media side of the program (display, containers,
// sprites, plays, sparkles and the cursor). The program plugs its media layer in; tests plug a recorder in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "preschool/core/definitions/hot_spot.h"
#include "preschool/core/path.h"

namespace pebbrin {

// The play kinds the verbs ask for (chosen by the file's name, or a base of the host), the sync words
// (WAIT_TIL_DONE, NO_WAIT) and the play flag that relocates the host to where its animation ends.
inline constexpr int kPlayKindByName = 0, kPlayKindHostBase = 5;
inline constexpr int kSyncWaitTilDone = 0, kSyncNoWait = 1;
inline constexpr std::uint16_t kRelocateFlag = 0x0200;
// Combined-play flags: the after base is shown when the play ends (without it, the after base, or else the
// before base's own sprite, is removed then), and the after base is made at the play's position.
inline constexpr std::uint16_t kPlayComboShowAfter = 0x0002, kPlayComboAfterHere = 0x0800;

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
  // Starts `anim` at (x, y), known by its animation id, and waits.
  virtual void play_anim_at(const path& anim, std::int16_t x, std::int16_t y) = 0;
  // The sprite of `old_item` (by its animation id, else its name) goes and a new animation sprite of `anim`
  // takes its depth at (x, y), known by `anim`'s animation id; what the host held of the old sprite it
  // holds of the new one.
  virtual void replace_anim(const path& /*anim*/, const path& /*old_item*/, std::int16_t /*x*/,
                            std::int16_t /*y*/) {}
  // Removes the sprite standing at (x, y) and waits.
  virtual void stop_anim_at_and_wait(std::int16_t anim_id, std::int16_t x, std::int16_t y) = 0;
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

  // What the scene's play and the verbs ask besides. The defaults are the answers of a media side that shows
  // and plays nothing, so that a media layer grows into this interface one request at a time.

  // Waiting: true while an awaited animation, a busy sprite or a stream still runs.
  virtual bool plays_running() { return false; }
  // One pass of the wait for plays: ticks the display and drains one timer, mouse and key message, letting a
  // click interrupt (see interrupt_by_click) and Alt+F4 ask to quit.
  virtual void wait_step() {}
  // True when the streams are done, and while any sprite animation (awaited or not) plays.
  virtual bool streams_done() { return true; }
  virtual bool anims_playing() { return false; }
  virtual void interrupt_plays() {}
  virtual void stop_audio() {}
  // Waits, handling no message; a close request ends the wait early.
  virtual void pause_seconds(int /*seconds*/) {}

  // Display and backgrounds.
  virtual void release_display() {}
  // Recomposes what changed on the screen at once (one step of the sprites).
  virtual void update_screen() {}
  // Shows another background (the alternate one when it is prepared) and waits.
  virtual void change_background(const std::string& /*name*/) {}
  virtual void open_container(const std::string& /*key*/) {}
  virtual void free_backgrounds() {}
  virtual void flush_frame_cache() {}

  // Sprites. Creates the sprite of `anim` at (x, y) with the priority (-1: the media side chooses) and
  // answers its animation id; nullopt when it cannot be made.
  virtual std::optional<std::int16_t> create_sprite(const path& /*anim*/, std::int16_t /*x*/,
                                                    std::int16_t /*y*/, std::int16_t /*priority*/) {
    return std::nullopt;
  }
  // The sprite's drawing priority (smaller is nearer the viewer); nullopt without a sprite.
  virtual std::optional<std::int16_t> sprite_depth(std::int16_t /*anim_id*/) { return std::nullopt; }
  virtual std::optional<std::int16_t> host_actor_depth() { return std::nullopt; }
  // Moves the sprite by (dx, dy) at the next step (no clamping); false without a sprite.
  virtual bool shift_sprite(std::int16_t /*anim_id*/, std::int16_t /*dx*/, std::int16_t /*dy*/) {
    return false;
  }
  struct offset_result {
    std::int16_t x = 0, y = 0;  // the sprite's new position
    bool clamped = false;       // the move was cut at an edge of the play area
  };
  // Moves the sprite by (dx, dy), keeping it inside 1..639 across and above `play_height`.
  virtual std::optional<offset_result> offset_anim(std::int16_t /*anim_id*/, std::int16_t /*dx*/,
                                                   std::int16_t /*dy*/, std::int16_t /*play_height*/) {
    return std::nullopt;
  }
  // Brings the carried sprite to the front level and marks it as dragged.
  virtual void drag_sprite(std::int16_t /*anim_id*/) {}
  virtual void remove_sprite(std::int16_t /*anim_id*/) {}
  // Hides the object sprites and removes every sprite of the scene, waiting after each.
  virtual void remove_scene_sprites() {}

  // Plays. Each completion callback runs when its play ends.
  virtual bool start_anim_stream(const std::string& /*file*/, std::function<void()> /*done*/) {
    return false;
  }
  // Plays `file` on the object's sprite at (x, y) with the play flags; false when it did not start.
  virtual bool play_on_object(const std::string& /*file*/, std::int16_t /*anim_id*/, std::int16_t /*x*/,
                              std::int16_t /*y*/, std::uint32_t /*flags*/, std::function<void()> /*done*/) {
    return false;
  }
  // The host actor plays `file` as a base.
  virtual bool actor_do_base(const std::string& /*file*/, std::function<void()> /*done*/) { return false; }

  // The play requests of the verbs. Each one blocks until what it started has ended; a play whose sync is
  // NO_WAIT (1) is not awaited. Items are asset names with their animation ids.

  // `item` on `base` (the base hidden while it plays and shown again after; null for none) at (x, y), drawn
  // by the priority mode (ANIM_ONTOPALLBUTHOST 0, ANIM_BYPRIORITY 1, ANIM_ONBOTTOM 2, ANIM_ONTOPOFALL 3).
  virtual void play_anim(const path& /*item*/, const path* /*base*/, std::int16_t /*x*/, std::int16_t /*y*/,
                         int /*priority_mode*/, int /*sync*/) {}
  // `item` drawn at (x, y) as a combined play in front: the sprite of `before` (null for none) is hidden
  // when it shows its first frame; by `flags` (kPlayCombo...) the sprite of `after` is shown when it ends
  // (made at (x, y) with kPlayComboAfterHere) or the after sprite (else the before's own) is removed then.
  virtual void play_combo(const path& /*item*/, const path* /*before*/, const path* /*after*/,
                          std::int16_t /*x*/, std::int16_t /*y*/, std::uint16_t /*flags*/, int /*sync*/) {}
  // `item` on `old_base`, after which `new_base` stands in its place.
  virtual void play_anim_change_base(const path& /*item*/, const path& /*old_base*/, const path& /*new_base*/,
                                     std::int16_t /*x*/, std::int16_t /*y*/, int /*priority_mode*/,
                                     int /*sync*/) {}
  // The host plays `item`: play kind 0 chooses by the name, 5 plays it as a host base; flags as the play
  // flags (0x0200 relocation).
  virtual void host_play(const path& /*item*/, int /*kind*/, std::uint16_t /*flags*/, int /*sync*/) {}
  // The host speaks `speech` while the object `object_item` (or none) takes `new_base` (or none) at (x, y).
  virtual void host_speech_change_base(const path& /*speech*/, std::int16_t /*x*/, std::int16_t /*y*/,
                                       const path* /*new_base*/, const path* /*object_item*/, int /*sync*/,
                                       bool /*relocate*/) {}
  // The host walks to the object and picks it up.
  virtual void host_get(const path& /*object_item*/, int /*sync*/) {}
  // The host carries what it holds to (x, y) and lets go of it there.
  virtual void host_put(std::int16_t /*x*/, std::int16_t /*y*/, int /*sync*/) {}
  // The host stands at (x, y) in the body mode (0 full body, 1 eyes only, 2 unchanged, 4 carrying), holding
  // `carried` when it is given.
  virtual void host_stand(std::int16_t /*x*/, std::int16_t /*y*/, int /*body_mode*/, std::uint16_t /*flags*/,
                          const path* /*carried*/, int /*sync*/) {}
  // The host walks to x with the walk style (4, or the alternatives 7 and 8) in the body mode.
  virtual void host_walk_to_x(std::int16_t /*x*/, int /*walk_style*/, int /*body_mode*/, int /*sync*/) {}
  // True while the host holds an object it fetched or grabbed.
  virtual bool host_carrying() { return false; }
  // A sound effect.
  virtual void play_sound(const path& /*item*/, int /*sync*/) {}

  // Sparkle frames of the scene.
  virtual void start_sparkles() {}
  virtual void free_sparkles() {}

  // The cursor shape restore_cursor makes visible (STAR 10, MOON 1, HAND 2, GLASS 3).
  virtual void choose_cursor(int /*cursor*/) {}

  // Object requests of the object and placement verbs.

  // The drawing order of the sprite of `item`: in front of all (0), behind all (1), just in front of (2) or
  // just behind (3) the sprite of `reference` (null for none); then waits.
  virtual void change_priority(const path& /*item*/, const path* /*reference*/, int /*mode*/) {}

  // The host actor's scene state.
  // A scene is being built: the host actor's walk style goes back to its default.
  virtual void reset_host_for_scene() {}
};

}  // namespace pebbrin
