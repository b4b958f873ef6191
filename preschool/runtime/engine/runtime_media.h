// The media side the program runs its scripts with: the display, containers and sprites of the program's
// Media, the animation starts, streams, sounds and the wait loop. Sprites are addressed by their animation
// ids and looked up at every call, so a call for a sprite that has gone does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/media_interface.h"

namespace pebbrin {

// Declarations are enough here, because the class uses these types only by reference or pointer;
// the full definitions are needed only where the methods are written.
class Program;
class Media;
struct sprite;

// Holds no sprite or media state of its own, only the program and the chosen cursor. A sprite
// pointer obtained inside a call must not be kept for a later one, since sprites can be removed
// between calls and during waits.
class RuntimeMedia : public MediaInterface {
 public:
  // Keeps a reference, so the program must outlive this object. The program's Media is not touched
  // here and may be created afterwards.
  explicit RuntimeMedia(Program& program);

  bool display_held() override;
  void hold_display() override;
  void release_display() override;
  // Runs one animation pass and returns; it does not wait for plays to end.
  void update_screen() override;
  void close_containers() override;
  std::optional<std::string> find_asset_file(const std::string& name) override;
  void load_background(const std::string& name, const std::optional<std::string>& file) override;
  void request_quit() override;

  std::int16_t next_anim_id() override;
  // Empty when no sprite has the id or when its first cell has no picture, so callers must be
  // ready for a sprite that exists but has no rectangle.
  std::optional<rect16> sprite_rect(std::int16_t anim_id) override;
  std::optional<rect16> host_actor_rect() override;
  void move_sprite_and_wait(std::int16_t anim_id, std::int16_t x, std::int16_t y) override;
  void show_sprite(std::int16_t anim_id, bool visible) override;
  void play_anim_at(const path& anim, std::int16_t x, std::int16_t y) override;
  void stop_anim_at_and_wait(std::int16_t anim_id, std::int16_t x, std::int16_t y) override;
  void replace_base(std::int16_t anim_id, const path& anim, std::int16_t x, std::int16_t y) override;
  void replace_anim(const path& anim, const path& old_item, std::int16_t x, std::int16_t y) override;
  void apply_priority(std::int16_t anim_id, std::uint32_t priority) override;

  void set_sparkle_target(const hot_spot* target) override;
  void stop_sparkles() override;

  std::pair<std::int16_t, std::int16_t> cursor_position() override;
  void hide_cursor() override;
  void restore_cursor(std::int16_t x, std::int16_t y) override;
  void place_cursor_in_window(std::int16_t x, std::int16_t y) override;
  // Only remembers the choice; the cursor on the screen changes at the next restore_cursor.
  void choose_cursor(int cursor) override { cursor_ = cursor; }

  bool plays_running() override;
  // Makes a single pass of the wait loop, for a caller that tests its own condition between
  // passes.
  void wait_step() override;
  bool streams_done() override;
  bool anims_playing() override;
  void interrupt_plays() override;
  void stop_audio() override;
  void pause_seconds(int seconds) override;

  // Loads the background and then blocks, whereas load_background returns without waiting.
  void change_background(const std::string& name) override;
  void open_container(const std::string& key) override;
  void free_backgrounds() override;
  void flush_frame_cache() override;

  // Empty when the asset is missing. The sprite is created without an animation pass or a wait.
  std::optional<std::int16_t> create_sprite(const path& anim, std::int16_t x, std::int16_t y,
                                            std::int16_t priority) override;
  // Larger numbers stand further back; empty when the sprite has gone.
  std::optional<std::int16_t> sprite_depth(std::int16_t anim_id) override;
  std::optional<std::int16_t> host_actor_depth() override;
  // False means that no sprite has the id, and then nothing is waited for.
  bool shift_sprite(std::int16_t anim_id, std::int16_t dx, std::int16_t dy) override;
  // Returns the position actually reached, which can differ from the one asked for, or nothing
  // when no sprite has the id.
  std::optional<offset_result> offset_anim(std::int16_t anim_id, std::int16_t dx, std::int16_t dy,
                                           std::int16_t play_height) override;
  void drag_sprite(std::int16_t anim_id) override;
  void remove_sprite(std::int16_t anim_id) override;
  void remove_scene_sprites() override;

  // True means only that the stream was started, not that it has ended.
  bool start_anim_stream(const std::string& file, std::function<void()> done) override;
  bool play_on_object(const std::string& file, std::int16_t anim_id, std::int16_t x, std::int16_t y,
                      std::uint32_t flags, std::function<void()> done) override;

  // From here on, the sync arguments are reduced to one question: whether the value is
  // kSyncNoWait.
  void play_anim(const path& item, const path* base, std::int16_t x, std::int16_t y, int priority_mode,
                 int sync) override;
  void play_combo(const path& item, const path* before, const path* after, std::int16_t x, std::int16_t y,
                  std::uint16_t flags, int sync) override;
  void play_anim_change_base(const path& item, const path& old_base, const path& new_base, std::int16_t x,
                             std::int16_t y, int priority_mode, int sync) override;
  void host_play(const path& item, int kind, std::uint16_t flags, int sync) override;
  void host_speech_change_base(const path& speech, std::int16_t x, std::int16_t y, const path* new_base,
                               const path* object_item, int sync, bool relocate) override;
  void host_get(const path& object_item, int sync) override;
  void host_put(std::int16_t x, std::int16_t y, int sync) override;
  void host_stand(std::int16_t x, std::int16_t y, int body_mode, std::uint16_t flags, const path* carried,
                  int sync) override;
  void host_walk_to_x(std::int16_t x, int walk_style, int body_mode, int sync) override;
  bool host_carrying() override;
  void play_sound(const path& item, int sync) override;

  void start_sparkles() override;
  void free_sparkles() override;

  // Object requests of the object and placement verbs.
  void change_priority(const path& item, const path* reference, int mode) override;

  // The host actor's scene state.
  void reset_host_for_scene() override;

 private:
  // Valid only while the program holds a Media.
  Media& media();
  // Gives null when no sprite has the id, so a result that is to be dereferenced must be tested
  // first.
  sprite* find(std::int16_t anim_id);
  // Accepts null and returns an empty rectangle for it, so the results of lookups can be passed
  // straight in.
  std::optional<rect16> rect_of(sprite* s);
  void wait();

  Program& program_;
  // The cursor restore_cursor shows; the starting value holds until choose_cursor is called.
  int cursor_ = 10;
};

}  // namespace pebbrin
