// The preschool title's compiled scene scripts on any bytes: a file either loads into a scene or ends in the
// program's fatal error (ProgramExit), and a half-loaded scene is torn down cleanly either way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace {

// A media side that finds every asset and does nothing else.
class QuietMedia : public pebbrin::MediaInterface {
 public:
  bool display_held() override { return false; }
  void hold_display() override {}
  void close_containers() override {}
  std::optional<std::string> find_asset_file(const std::string& name) override { return "disc/" + name; }
  void load_background(const std::string&, const std::optional<std::string>&) override {}
  void request_quit() override {}
  std::int16_t next_anim_id() override { return next_id_++; }
  std::optional<pebbrin::rect16> sprite_rect(std::int16_t) override { return pebbrin::rect16{}; }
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
  std::int16_t next_id_ = 100;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto platform = plat::headless::HeadlessPlatform::create(plat::headless::HeadlessConfig{}, error);
  FUZZ_CHECK(platform != nullptr);
  pebbrin::Engine engine(*platform);
  engine.globals = std::make_unique<pebbrin::global_data>();
  engine.globals->set_script_name("fuzz.ini");
  QuietMedia media;
  try {
    pebbrin::scene scene(engine, media, "");
    pebbrin::compfile file(engine, "FUZZ.INP", std::vector<std::uint8_t>(data, data + size));
    scene.load_from(file);
    FUZZ_CHECK(scene.loaded());
  } catch (const pebbrin::ProgramExit& exit) {
    FUZZ_CHECK(exit.code == 1);
  }
  return 0;
}
