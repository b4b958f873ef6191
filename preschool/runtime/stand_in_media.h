// The media side the program runs its scripts with until the display and animation layers take over: it
// keeps the display's held and live states, places and shows the cursor, and plays nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"

namespace pebbrin {

class StandInMedia : public MediaInterface {
 public:
  explicit StandInMedia(Engine& engine) : engine_(engine) {}

  bool display_held() override { return engine_.window.display_held; }
  void hold_display() override { engine_.window.display_held = true; }
  void release_display() override;
  void close_containers() override {}
  std::optional<std::string> find_asset_file(const std::string& /*name*/) override { return std::nullopt; }
  void load_background(const std::string& /*name*/, const std::optional<std::string>& /*file*/) override {}
  void request_quit() override { engine_.window.quit_requested = true; }

  std::int16_t next_anim_id() override { return next_id_++; }
  std::optional<rect16> sprite_rect(std::int16_t /*anim_id*/) override { return std::nullopt; }
  std::optional<rect16> host_actor_rect() override { return std::nullopt; }
  void move_sprite_and_wait(std::int16_t, std::int16_t, std::int16_t) override {}
  void show_sprite(std::int16_t, bool) override {}
  void play_anim_at(const path&, const path*, std::int16_t, std::int16_t) override {}
  void stop_anim_at(std::int16_t, const path*, std::int16_t, std::int16_t) override {}
  void replace_base(std::int16_t, const path&, std::int16_t, std::int16_t) override {}
  void apply_priority(std::int16_t, std::uint32_t) override {}
  void set_sparkle_target(const hot_spot*) override {}
  void stop_sparkles() override {}

  std::pair<std::int16_t, std::int16_t> cursor_position() override;
  void hide_cursor() override;
  void restore_cursor(std::int16_t x, std::int16_t y) override;
  void place_cursor_in_window(std::int16_t x, std::int16_t y) override;
  void choose_cursor(int cursor) override { cursor_ = cursor; }

 private:
  Engine& engine_;
  std::int16_t next_id_ = 1;
  int cursor_ = kDefaultCursorCode;
};

}  // namespace pebbrin
