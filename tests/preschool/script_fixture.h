// A fresh engine on the headless backend, a media side that records what it is asked, and the loading of
// scripts that a test builds with the script writer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datakit/preschool_script_writer.h"
#include "datakit/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin::testing {

// Lets a test load a script into a real scene while the media side and the performing of commands
// are replaced by recorders. The media double turns requests into lines of text in `calls` and
// answers questions from fields the test sets beforehand. The harness writes the script to a
// temporary folder, builds the scene on its engine and this double, and hooks command execution so
// that each command's first block is noted and its text chooses the result. Message boxes are read
// back from the headless platform, which is also how a fatal load is recognised.
class RecordingMedia : public MediaInterface {
 public:
  std::vector<std::string> calls;
  // An id not entered here has no rectangle. Moving a sprite doesn't update the map, so a test
  // that needs the new place must set it.
  std::map<std::int16_t, rect16> sprite_rects;
  std::optional<rect16> actor_rect;
  // Names that find_asset_file reports as not found; any other name gets a path under "disc/".
  std::set<std::string> missing_assets;
  // Stays true once hold_display is called; nothing here clears it, so a test that needs it
  // released resets it.
  bool held = false;
  std::int16_t next_id = 100;
  // Two different values, so that swapped coordinates show up.
  std::pair<std::int16_t, std::int16_t> cursor{7, 9};

  // Pure queries like this one leave no line in `calls`; find_asset_file does, even for a missing
  // name.
  bool display_held() override { return held; }
  void hold_display() override {
    held = true;
    calls.push_back("hold_display");
  }
  void close_containers() override { calls.push_back("close_containers"); }
  std::optional<std::string> find_asset_file(const std::string& name) override {
    calls.push_back("find_asset_file " + name);
    if (missing_assets.count(name) != 0) return std::nullopt;
    return "disc/" + name;
  }
  void load_background(const std::string& name, const std::optional<std::string>& file) override {
    calls.push_back("load_background " + name + " " + file.value_or("-"));
  }
  void request_quit() override { calls.push_back("request_quit"); }
  std::int16_t next_anim_id() override { return next_id++; }
  std::optional<rect16> sprite_rect(std::int16_t id) override {
    auto it = sprite_rects.find(id);
    return it != sprite_rects.end() ? std::optional<rect16>(it->second) : std::nullopt;
  }
  std::optional<rect16> host_actor_rect() override { return actor_rect; }
  // Returns at once; there is no movement to wait for.
  void move_sprite_and_wait(std::int16_t id, std::int16_t x, std::int16_t y) override {
    calls.push_back("move_sprite " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void show_sprite(std::int16_t id, bool visible) override {
    calls.push_back(std::string(visible ? "show " : "hide ") + std::to_string(id));
  }
  // "-" stands for no entrance, which keeps the number of words in the line the same.
  void play_anim_at(const path& anim, const path* entrance, std::int16_t x, std::int16_t y) override {
    calls.push_back(std::string("play_anim_at ") + anim.name() + " " + (entrance ? entrance->name() : "-") +
                    " " + std::to_string(x) + "," + std::to_string(y));
  }
  void stop_anim_at(std::int16_t id, const path* exit, std::int16_t x, std::int16_t y) override {
    calls.push_back("stop_anim_at " + std::to_string(id) + " " + (exit ? exit->name() : "-") + " " +
                    std::to_string(x) + "," + std::to_string(y));
  }
  void replace_base(std::int16_t id, const path& anim, std::int16_t x, std::int16_t y) override {
    calls.push_back("replace_base " + std::to_string(id) + " " + anim.name() + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void apply_priority(std::int16_t id, std::uint32_t priority) override {
    calls.push_back("apply_priority " + std::to_string(id) + " " + std::to_string(priority));
  }
  void set_sparkle_target(const hot_spot* target) override {
    sparkle_target = target;
    calls.push_back(target != nullptr ? "sparkle_target" : "sparkle_target none");
  }
  void stop_sparkles() override { calls.push_back("stop_sparkles"); }
  std::pair<std::int16_t, std::int16_t> cursor_position() override { return cursor; }
  void hide_cursor() override { calls.push_back("hide_cursor"); }
  void restore_cursor(std::int16_t x, std::int16_t y) override {
    calls.push_back("restore_cursor " + std::to_string(x) + "," + std::to_string(y));
  }
  void place_cursor_in_window(std::int16_t x, std::int16_t y) override {
    calls.push_back("place_cursor " + std::to_string(x) + "," + std::to_string(y));
  }

  // Kept because the recorded line says only whether there is a target, not which. Not owned:
  // don't follow it once the hot spot is gone.
  const hot_spot* sparkle_target = nullptr;
};

inline std::unique_ptr<plat::headless::HeadlessPlatform> make_headless() {
  std::string error;
  return plat::headless::HeadlessPlatform::create(plat::headless::HeadlessConfig{}, error);
}

class ScriptHarness {
 public:
  ScriptHarness() : platform_(make_headless()), engine(*platform_) {
    engine.globals = std::make_unique<global_data>();
    // A fixed seed gives the same random draws in every run.
    engine.random.seed(5);
  }

  // Writes the script as IX.INP and loads it into a new scene; a fatal error ends in ProgramExit.
  scene& load(const datakit::PreschoolScriptWriter& writer) {
    dir.write("IX.INP", writer.bytes());
    engine.globals->set_script_name("ix.ini");
    // Replaces the scene of an earlier load, so a reference returned by that load is no longer
    // valid.
    current = std::make_unique<scene>(engine, media, dir.path().string());
    // Set before load(), so that a command performed during loading is recorded too. The lambda
    // holds `this`, so the harness must stay where it is while the scene lives.
    current->hooks.perform_command = [this](command& cmd) {
      // A command without blocks or text adds an empty entry, keeping one entry per command.
      performed.push_back(cmd.blocks().empty() ? std::string() : cmd.blocks()[0].text.value_or(""));
      return result_of(cmd);
    };
    current->load();
    return *current;
  }

  // The text of the fatal error that loading the script ends in; empty when it loads.
  std::string fatal_text(const datakit::PreschoolScriptWriter& writer) {
    try {
      load(writer);
    } catch (const ProgramExit& exit) {
      // The last box is the fatal one; earlier boxes may be plain messages. "wrong exit" marks an
      // exit with another code or without a box, so it can't pass for a successful load.
      return exit.code == 1 && !messages().empty() ? messages().back() : "wrong exit";
    }
    return {};
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : platform_->boxes()) texts.push_back(box.first.text);
    return texts;
  }

  // A command's result is the number in its block after "RESULT " (0 otherwise).
  static std::uint16_t result_of(command& cmd) {
    if (cmd.blocks().empty()) return 0;
    const std::string text = cmd.blocks()[0].text.value_or("");
    // rfind with position 0 matches only at the start, and 7 is the length of "RESULT ": "RESULT
    // 2" gives 2. Something other than a number after it makes stoi throw.
    return text.rfind("RESULT ", 0) == 0 ? static_cast<std::uint16_t>(std::stoi(text.substr(7))) : 0;
  }

 private:
  // Declared before `engine`, which is built from it: members are initialised in this order and
  // destroyed in reverse.
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;

 public:
  Engine engine;
  RecordingMedia media;
  datakit::TempDir dir;
  // Declared after the engine, media and folder it uses, so it is destroyed before them.
  std::unique_ptr<scene> current;
  std::vector<std::string> performed;  // the first block of every command performed
};

// A set of one command whose block is `text`.
inline datakit::ScriptSet one_command_set(const std::string& name, const std::string& text) {
  // The harness's hook never looks at the command's code, 1 here; a text such as "RESULT 2"
  // decides what performing it returns.
  return datakit::ScriptSet{name, {datakit::ScriptCommand{1, {text}}}};
}

}  // namespace pebbrin::testing
