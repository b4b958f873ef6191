// A media side for the preschool fuzz targets: it finds every asset, holds and releases the display, and shows
// and plays nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "preschool/core/media_interface.h"

namespace fuzzing {

class QuietMedia : public pebbrin::MediaInterface {
 public:
  // With `sprites_have_rects`, every sprite answers an empty rectangle (as a loaded scene's sprites do);
  // otherwise none has one.
  explicit QuietMedia(bool sprites_have_rects) : sprites_have_rects_(sprites_have_rects) {}

  bool display_held() override { return held_; }
  void hold_display() override { held_ = true; }
  void release_display() override { held_ = false; }
  void close_containers() override {}
  std::optional<std::string> find_asset_file(const std::string& name) override { return "disc/" + name; }
  void load_background(const std::string&, const std::optional<std::string>&) override {}
  void request_quit() override {}
  std::int16_t next_anim_id() override { return next_id_++; }
  std::optional<pebbrin::rect16> sprite_rect(std::int16_t) override {
    return sprites_have_rects_ ? std::optional<pebbrin::rect16>(pebbrin::rect16{}) : std::nullopt;
  }
  std::optional<pebbrin::rect16> host_actor_rect() override { return std::nullopt; }
  void move_sprite_and_wait(std::int16_t, std::int16_t, std::int16_t) override {}
  void show_sprite(std::int16_t, bool) override {}
  void play_anim_at(const pebbrin::path&, std::int16_t, std::int16_t) override {}
  void stop_anim_at_and_wait(std::int16_t, std::int16_t, std::int16_t) override {}
  void replace_base(std::int16_t, const pebbrin::path&, std::int16_t, std::int16_t) override {}
  void apply_priority(std::int16_t, std::uint32_t) override {}
  void set_sparkle_target(const pebbrin::hot_spot*) override {}
  void stop_sparkles() override {}
  std::pair<std::int16_t, std::int16_t> cursor_position() override { return {0, 0}; }
  void hide_cursor() override {}
  void restore_cursor(std::int16_t, std::int16_t) override {}
  void place_cursor_in_window(std::int16_t, std::int16_t) override {}

 private:
  bool sprites_have_rects_;
  bool held_ = false;
  std::int16_t next_id_ = 100;
};

}  // namespace fuzzing
