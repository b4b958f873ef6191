// A fresh engine on the headless backend, a media side that records what it is asked, and the loading of
// scripts that a test builds with the script writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"

namespace pebbrin::testing {

// Stands in for the media side: requests are appended to `calls` as text, and a little state is
// kept so that later queries agree with earlier requests. Tests compare these strings exactly, so
// their wording and spacing are part of the contract. Plain queries such as sprite_rect leave no
// entry, but find_asset_file does.
class RecordingMedia : public MediaInterface {
 public:
  // Grows until a test clears it, so it also holds whatever loading the scene asked for.
  std::vector<std::string> calls;
  // Keyed by sprite id, which is the handle of the path the sprite was made from. The right and
  // bottom edges are inclusive: a sprite 40 wide at x 10 spans 10 to 49.
  std::map<std::int16_t, rect16> sprite_rects;
  std::optional<rect16> actor_rect;
  // Names listed here are reported as not found; other names resolve to "disc/" plus the name
  // without a look at the disk.
  std::set<std::string> missing_assets;
  bool held = false;
  std::int16_t next_id = 100;
  std::pair<std::int16_t, std::int16_t> cursor{7, 9};

  bool display_held() override { return held; }
  void hold_display() override {
    held = true;
    calls.push_back("hold_display");
  }
  void close_containers() override { calls.push_back("close_containers"); }
  std::optional<std::string> find_asset_file(const std::string& name) override {
    // Recorded before the lookup is decided, so a miss shows in `calls` as well.
    calls.push_back("find_asset_file " + name);
    if (missing_assets.count(name) != 0) return std::nullopt;
    return "disc/" + name;
  }
  void load_background(const std::string& name, const std::optional<std::string>& file) override {
    calls.push_back("load_background " + name + " " + file.value_or("-"));
  }
  void request_quit() override { calls.push_back("request_quit"); }
  // Hands out the current value and then steps it: 100 first, 101 next.
  std::int16_t next_anim_id() override { return next_id++; }
  std::optional<rect16> sprite_rect(std::int16_t id) override {
    auto it = sprite_rects.find(id);
    return it != sprite_rects.end() ? std::optional<rect16>(it->second) : std::nullopt;
  }
  std::optional<rect16> host_actor_rect() override { return actor_rect; }
  void move_sprite_and_wait(std::int16_t id, std::int16_t x, std::int16_t y) override {
    // Recorded even for an id without a rectangle, in contrast to shift_sprite, which records only
    // when it succeeds.
    calls.push_back("move_sprite " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    auto it = sprite_rects.find(id);
    if (it != sprite_rects.end())
      it->second = moved(it->second, static_cast<std::int16_t>(x - it->second.left),
                         static_cast<std::int16_t>(y - it->second.top));
  }
  void show_sprite(std::int16_t id, bool visible) override {
    calls.push_back(std::string(visible ? "show " : "hide ") + std::to_string(id));
  }
  void play_anim_at(const path& anim, std::int16_t x, std::int16_t y) override {
    // The handle goes into the text beside the name, so two items with the same name can be told
    // apart.
    calls.push_back(std::string("play_anim_at ") + anim.name() + " " + std::to_string(anim.handle) + " " +
                    std::to_string(x) + "," + std::to_string(y));
  }
  void stop_anim_at_and_wait(std::int16_t id, std::int16_t x, std::int16_t y) override {
    calls.push_back("stop_anim_at_and_wait " + std::to_string(id) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void replace_base(std::int16_t id, const path& anim, std::int16_t x, std::int16_t y) override {
    calls.push_back("replace_base " + std::to_string(id) + " " + anim.name() + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  // The new sprite takes the old one's place in the recorded rectangles, with the new asset's size.
  void replace_anim(const path& anim, const path& old_item, std::int16_t x, std::int16_t y) override {
    calls.push_back("replace_anim " + item_of(&anim) + " " + item_of(&old_item) + " " + at(x, y));
    // The old entry goes before the new one is stored. The other way round, an item replaced by
    // one with the same handle would lose its rectangle.
    sprite_rects.erase(old_item.handle);
    // The count check comes first because operator[] on a missing name would insert a size of 0 x
    // 0 and answer with that instead of 40 x 40.
    const auto size = sprite_sizes.count(anim.name()) != 0 ? sprite_sizes[anim.name()] : std::pair{40, 40};
    sprite_rects[anim.handle] = rect16{x, y, static_cast<std::int16_t>(x + size.first - 1),
                                       static_cast<std::int16_t>(y + size.second - 1)};
  }
  void apply_priority(std::int16_t id, std::uint32_t priority) override {
    calls.push_back("apply_priority " + std::to_string(id) + " " + std::to_string(priority));
  }
  // Whether there is a target goes into the text; which one it is can be read from
  // `sparkle_target`. The pointer is not owned, so a test may follow it only while the scene that
  // holds the hot spot lives.
  void set_sparkle_target(const hot_spot* target) override {
    sparkle_target = target;
    calls.push_back(target != nullptr ? "sparkle_target" : "sparkle_target none");
  }
  void stop_sparkles() override { calls.push_back("stop_sparkles"); }
  // Answers from `cursor`, which changes only when a test sets it; place_cursor_in_window is
  // recorded but does not move it. That is why tests expect "restore_cursor 7,9".
  std::pair<std::int16_t, std::int16_t> cursor_position() override { return cursor; }
  void hide_cursor() override { calls.push_back("hide_cursor"); }
  void restore_cursor(std::int16_t x, std::int16_t y) override {
    calls.push_back("restore_cursor " + std::to_string(x) + "," + std::to_string(y));
  }
  void place_cursor_in_window(std::int16_t x, std::int16_t y) override {
    calls.push_back("place_cursor " + std::to_string(x) + "," + std::to_string(y));
  }

  const hot_spot* sparkle_target = nullptr;

  // Plays: while `play_ticks` is above 0 a play runs; each wait step counts one down (after `on_wait_step`,
  // where a test can click).
  int play_ticks = 0;
  int wait_steps = 0;
  std::function<void()> on_wait_step;
  // Shares one counter with anims_playing, so for the engine plays and animations end in the same
  // step.
  bool plays_running() override { return play_ticks > 0; }
  bool anims_playing() override { return play_ticks > 0; }
  // The callback runs before the countdown, so with play_ticks at 1 it still sees a play running.
  // It may call interrupt_plays, which sets the counter to 0; the check afterwards keeps it from
  // falling to -1.
  void wait_step() override {
    ++wait_steps;
    if (on_wait_step) on_wait_step();
    if (play_ticks > 0) --play_ticks;
  }
  void interrupt_plays() override {
    play_ticks = 0;
    calls.push_back("interrupt_plays");
  }
  void stop_audio() override { calls.push_back("stop_audio"); }
  void pause_seconds(int seconds) override { calls.push_back("pause " + std::to_string(seconds)); }

  void release_display() override {
    held = false;
    calls.push_back("release_display");
  }
  void update_screen() override { calls.push_back("update_screen"); }
  void change_background(const std::string& name) override { calls.push_back("change_background " + name); }
  void open_container(const std::string& key) override { calls.push_back("open_container " + key); }

  // Sprites: made with the size of their asset (40 x 40 unless given), drawn at depth 20 unless given.
  std::map<std::string, std::pair<int, int>> sprite_sizes;
  // Overrides by sprite id. Removing a sprite leaves its entry here, so the depth set by the test
  // is still answered afterwards.
  std::map<std::int16_t, std::int16_t> depths;
  std::optional<std::int16_t> create_sprite(const path& anim, std::int16_t x, std::int16_t y,
                                            std::int16_t priority) override {
    // Looked up by asset name, so a test has to fill `sprite_sizes` before the scene makes its
    // sprites, which may already happen during load.
    const auto size = sprite_sizes.count(anim.name()) != 0 ? sprite_sizes[anim.name()] : std::pair{40, 40};
    sprite_rects[anim.handle] = rect16{x, y, static_cast<std::int16_t>(x + size.first - 1),
                                       static_cast<std::int16_t>(y + size.second - 1)};
    calls.push_back(std::string("create_sprite ") + anim.name() + " " + std::to_string(x) + "," +
                    std::to_string(y) + " " + std::to_string(priority));
    // The handle serves as the sprite id, so later calls must use it to find the rectangle.
    // `priority` is only recorded and has no effect on sprite_depth.
    return anim.handle;
  }
  std::optional<std::int16_t> sprite_depth(std::int16_t id) override {
    // A depth set by the test wins, even for an id without a rectangle. Otherwise a known sprite
    // gets 20 and an unknown one no value.
    if (depths.count(id) != 0) return depths[id];
    return sprite_rects.count(id) != 0 ? std::optional<std::int16_t>(20) : std::nullopt;
  }
  std::optional<std::int16_t> actor_depth;
  std::optional<std::int16_t> host_actor_depth() override { return actor_depth; }
  bool shift_sprite(std::int16_t id, std::int16_t dx, std::int16_t dy) override {
    auto it = sprite_rects.find(id);
    if (it == sprite_rects.end()) return false;
    it->second = moved(it->second, dx, dy);
    calls.push_back("shift " + std::to_string(id) + " " + std::to_string(dx) + "," + std::to_string(dy));
    return true;
  }
  // Moves a sprite by dx, dy but keeps it inside the play area, and reports where it ended and
  // whether a limit changed the wish. The text records the final position, not the offset asked
  // for.
  std::optional<offset_result> offset_anim(std::int16_t id, std::int16_t dx, std::int16_t dy,
                                           std::int16_t play_height) override {
    auto it = sprite_rects.find(id);
    if (it == sprite_rects.end()) return std::nullopt;
    rect16& r = it->second;
    // The edges are inclusive, hence the + 1: left 10 and right 49 make a width of 40.
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    const int wanted_x = r.left + dx, wanted_y = r.top + dy;
    // With a width of 40 the largest left edge is 599, so a sprite at 590 moved by 20 wants 610,
    // lands on 599 and is reported as limited. With a play height of 400 and a height of 40 the
    // largest top is 359. std::clamp needs its low bound not above its high one, so the sprite may
    // be at most 638 wide and play_height - 2 high.
    const int x = std::clamp(wanted_x, 1, 639 - w), y = std::clamp(wanted_y, 1, play_height - 1 - h);
    r = moved(r, static_cast<std::int16_t>(x - r.left), static_cast<std::int16_t>(y - r.top));
    calls.push_back("offset " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    return offset_result{r.left, r.top, x != wanted_x || y != wanted_y};
  }
  // Recorded only; the rectangle stays where it is, so a test that needs a dragged position must
  // set it in `sprite_rects`.
  void drag_sprite(std::int16_t id) override { calls.push_back("drag " + std::to_string(id)); }
  void change_priority(const path& item, const path* reference, int mode) override {
    calls.push_back("change_priority " + std::to_string(item.handle) + " " +
                    (reference != nullptr ? std::to_string(reference->handle) : std::string("-")) + " " +
                    std::to_string(mode));
  }
  void remove_sprite(std::int16_t id) override {
    sprite_rects.erase(id);
    calls.push_back("remove_sprite " + std::to_string(id));
  }
  void remove_scene_sprites() override {
    sprite_rects.clear();
    calls.push_back("remove_scene_sprites");
  }

  // Plays that end when the test calls `done` (ambients).
  std::function<void()> done;
  bool start_anim_stream(const std::string& file, std::function<void()> ended) override {
    calls.push_back("stream " + file);
    // One callback is kept, shared with play_on_object and actor_do_base, so a later start
    // replaces an earlier one that was not called. These plays leave `play_ticks` alone and
    // therefore do not count in plays_running; they last until the test calls `done`.
    done = std::move(ended);
    return true;
  }
  bool play_on_object(const std::string& file, std::int16_t id, std::int16_t x, std::int16_t y,
                      std::uint32_t flags, std::function<void()> ended) override {
    calls.push_back("play_on_object " + file + " " + std::to_string(id) + " " + std::to_string(x) + "," +
                    std::to_string(y) + " " + std::to_string(flags));
    done = std::move(ended);
    return true;
  }
  bool actor_do_base(const std::string& file, std::function<void()> ended) override {
    calls.push_back("actor_do_base " + file);
    done = std::move(ended);
    return true;
  }
  // The play requests, each recorded with its arguments; a request whose play should last sets `play_ticks`
  // to `request_ticks`.
  int request_ticks = 0;
  // Gives "name#handle", or "-" for no item, so an absent base or carried object stays visible in
  // the recorded text.
  static std::string item_of(const path* item) {
    return item == nullptr ? "-" : std::string(item->name()) + "#" + std::to_string(item->handle);
  }
  static std::string at(std::int16_t x, std::int16_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
  // Sets the counter rather than adding to it. With request_ticks at 3 the play lasts three wait
  // steps, however much of an earlier play was left; with the default 0 it is over at once, so
  // code that waits for it does not loop.
  void request(std::string text) {
    calls.push_back(std::move(text));
    play_ticks = request_ticks;
  }
  void play_anim(const path& item, const path* base, std::int16_t x, std::int16_t y, int mode,
                 int sync) override {
    request("play_anim " + std::string(item.name()) + " " + item_of(base) + " " + at(x, y) + " " +
            std::to_string(mode) + " " + std::to_string(sync));
  }
  void play_combo(const path& item, const path* before, const path* after, std::int16_t x, std::int16_t y,
                  std::uint16_t flags, int sync) override {
    request("play_combo " + std::string(item.name()) + " " + item_of(before) + " " + item_of(after) + " " +
            at(x, y) + " " + std::to_string(flags) + " " + std::to_string(sync));
  }
  void play_anim_change_base(const path& item, const path& old_base, const path& new_base, std::int16_t x,
                             std::int16_t y, int mode, int sync) override {
    request("play_anim_change_base " + std::string(item.name()) + " " + item_of(&old_base) + " " +
            item_of(&new_base) + " " + at(x, y) + " " + std::to_string(mode) + " " + std::to_string(sync));
  }
  void host_play(const path& item, int kind, std::uint16_t flags, int sync) override {
    request("host_play " + std::string(item.name()) + " " + std::to_string(kind) + " " +
            std::to_string(flags) + " " + std::to_string(sync));
  }
  void host_speech_change_base(const path& speech, std::int16_t x, std::int16_t y, const path* new_base,
                               const path* object_item, int sync, bool relocate) override {
    request("host_speech_change_base " + std::string(speech.name()) + " " + at(x, y) + " " +
            item_of(new_base) + " " + item_of(object_item) + " " + std::to_string(sync) + " " +
            std::to_string(relocate));
  }
  // What host_carrying answers: host_get sets it and host_put clears it. It is separate from the
  // engine's own script.carry.carrying, which a test sets by itself.
  bool carrying = false;
  void host_get(const path& object_item, int sync) override {
    request("host_get " + item_of(&object_item) + " " + std::to_string(sync));
    carrying = true;
  }
  void host_put(std::int16_t x, std::int16_t y, int sync) override {
    request("host_put " + at(x, y) + " " + std::to_string(sync));
    carrying = false;
  }
  void host_stand(std::int16_t x, std::int16_t y, int body_mode, std::uint16_t flags, const path* carried,
                  int sync) override {
    request("host_stand " + at(x, y) + " " + std::to_string(body_mode) + " " + std::to_string(flags) + " " +
            item_of(carried) + " " + std::to_string(sync));
    // Standing without a carried item leaves the flag as it was; it does not count as putting the
    // object down.
    if (carried != nullptr) carrying = true;
  }
  void host_walk_to_x(std::int16_t x, int walk_style, int body_mode, int sync) override {
    request("host_walk_to_x " + std::to_string(x) + " " + std::to_string(walk_style) + " " +
            std::to_string(body_mode) + " " + std::to_string(sync));
  }
  bool host_carrying() override { return carrying; }
  void play_sound(const path& item, int sync) override {
    request("play_sound " + std::string(item.name()) + " " + std::to_string(sync));
  }
  void start_sparkles() override { calls.push_back("start_sparkles"); }
  void free_sparkles() override { calls.push_back("free_sparkles"); }
  void free_backgrounds() override { calls.push_back("free_backgrounds"); }
  void choose_cursor(int cursor) override { calls.push_back("choose_cursor " + std::to_string(cursor)); }

  // The calls that begin with `prefix`, in order.
  std::vector<std::string> calls_of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      // rfind with position 0 can match only at the start, which makes it a begins-with test. The
      // prefix need not end at a word, so "show 1" also finds "show 10", and "play_anim" also
      // finds "play_anim_at" and "play_anim_change_base".
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    }
    return out;
  }

 private:
  // Shifts all four edges by the same amounts, so the size is kept. The sums are computed as int,
  // and the braces would reject them without the casts back to 16 bits.
  static rect16 moved(rect16 r, std::int16_t dx, std::int16_t dy) {
    return rect16{static_cast<std::int16_t>(r.left + dx), static_cast<std::int16_t>(r.top + dy),
                  static_cast<std::int16_t>(r.right + dx), static_cast<std::int16_t>(r.bottom + dy)};
  }
};

inline std::unique_ptr<plat::headless::HeadlessPlatform> make_headless() {
  std::string error;
  return plat::headless::HeadlessPlatform::create(plat::headless::HeadlessConfig{}, error);
}

// Owns everything a script test needs and ties it together: load writes the script to a temporary
// directory, builds a scene on the engine and the recorder, and hooks command execution so that
// commands are noted instead of carried out. It is meant to stay where it was made, because the
// hook holds a pointer to it.
class ScriptHarness {
 public:
  ScriptHarness() : platform_(make_headless()), engine(*platform_) {
    // load sets the script name through `globals`, so they must exist before it is called.
    engine.globals = std::make_unique<global_data>();
    // A fixed seed makes random choices repeat from run to run; a test that wants other sequences
    // seeds again.
    engine.random.seed(5);
  }

  // Writes the script as IX.INP and loads it into a new scene; a fatal error ends in ProgramExit.
  scene& load(const datakit::PreschoolScriptWriter& writer) {
    // The file has to be on disk before the scene loads. It is stored as IX.INP while the name set
    // next is ix.ini, so the loading relies on the scene getting from one to the other.
    dir.write("IX.INP", writer.bytes());
    engine.globals->set_script_name("ix.ini");
    // A second load replaces the scene, which ends the life of the one before; references to it,
    // its sets or its commands must not be used afterwards. `performed` and `media.calls` are not
    // cleared and go on growing.
    current = std::make_unique<scene>(engine, media, dir.path().string());
    current->hooks.perform_command = [this](command& cmd) {
      // Noted before the result is worked out, so the command that stops a set is in the list too.
      // A command without blocks, or whose block has no text, is noted as an empty string.
      performed.push_back(cmd.blocks().empty() ? std::string() : cmd.blocks()[0].text.value_or(""));
      return result_of(cmd);
    };
    current->load();
    return *current;
  }

  // The text of the fatal error that loading the script ends in; empty when it loads.
  std::string fatal_text(const datakit::PreschoolScriptWriter& writer) {
    // Passing means exit code 1 with at least one message box, whose last text is returned.
    // Another ProgramExit gives "wrong exit", which keeps it distinct from the empty string of a
    // script that loads.
    try {
      load(writer);
    } catch (const ProgramExit& exit) {
      return exit.code == 1 && !messages().empty() ? messages().back() : "wrong exit";
    }
    return {};
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    // Each recorded box is a pair, and the request with its text is the first half.
    for (const auto& box : platform_->boxes()) texts.push_back(box.first.text);
    return texts;
  }

  // A command's result is the number in its block after "RESULT " (0 otherwise).
  static std::uint16_t result_of(command& cmd) {
    if (cmd.blocks().empty()) return 0;
    const std::string text = cmd.blocks()[0].text.value_or("");
    // "RESULT " is seven characters, so the number starts at index 7: "RESULT 12" gives 12. Text
    // after the prefix that does not start with a number makes std::stoi throw, and a value above
    // 65535 wraps in the cast, so 65537 becomes 1.
    return text.rfind("RESULT ", 0) == 0 ? static_cast<std::uint16_t>(std::stoi(text.substr(7))) : 0;
  }

 private:
  // Declared ahead of `engine` because members are built in that order and the engine is
  // constructed from *platform_. Moving it below would hand the engine a platform that does not
  // exist yet.
  std::unique_ptr<plat::headless::HeadlessPlatform> platform_;

 public:
  Engine engine;
  RecordingMedia media;
  datakit::TempDir dir;
  // Declared after the engine, the recorder and the directory, so it is destroyed before them; the
  // scene is built on the first two.
  std::unique_ptr<scene> current;
  std::vector<std::string> performed;  // the first block of every command performed
};

// A set of one command whose block is `text`.
inline datakit::ScriptSet one_command_set(const std::string& name, const std::string& text) {
  // The verb is fixed at 1, so under the harness's hook only the text matters: "RESULT 4" makes
  // the set's run return 4, while other plain text gives 0.
  return datakit::ScriptSet{name, {datakit::ScriptCommand{1, {text}}}};
}

}  // namespace pebbrin::testing
