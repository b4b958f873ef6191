/*
 * Lets a developer drive the running engine one key at a time: host moves, display switches,
 * outlines, trace output and a few dialogs. debug_hot_keys folds the character onto the table,
 * drops what lies outside it and hands the rest to a HotKeys object that lives for that one key.
 * Whatever must last from key to key therefore sits in media.debug, or in the engine and its
 * options. Screen text and trace lines go through engine hooks that may be unset, and the scene
 * and the main window are tested before use.
 */
#include "preschool/runtime/aids/debug_hot_keys.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/aids/debug_flags.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/base_changes.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

constexpr std::uint8_t kOutlineColour = 249;  // fixed colour: red
// The point where the host is put when it has no sprite yet; stop_and_stand and the '|' key use it
// even when it has one.
constexpr int kStandX = 320, kStandY = 240;
constexpr int kBodyKeepMode = 2;
constexpr int kOutlinesInCycle = 6;

// The developer's step, watch and trace windows: this build has none, so their hooks do nothing.
void open_step_dialog(bool /*stepping*/) {}
void refresh_watch_window() {}
void refresh_trace_window() {}

// Folds a typed character onto the one the switch in act knows: 'g' (103) less 32 gives 'G' (71),
// and '[' gives '6'. Digits and other punctuation pass unchanged.
int table_key(int character) {
  // 'A' to 'z' are upper-cased; the characters between 'Z' and 'a' have no lower case and stay.
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  // The table knows '[' and ']' as the keys beside them on the number row.
  if (character == '[') return '6';
  if (character == ']') return '7';
  return character;
}

class HotKeys {
 public:
  explicit HotKeys(Media& media) : engine_(media.engine), media_(media) {}

  void act(int key);

 private:
  debug_flags& flags() { return media_.debug; }

  void text(int x, int y, const std::string& line) {
    if (engine_.hooks.screen_text) engine_.hooks.screen_text(x, y, line);
  }
  void trace_out(const std::string& line) {
    if (engine_.hooks.trace_output) engine_.hooks.trace_output(line);
  }
  // Captions are compared by their text. The default one goes through show_message; another one,
  // such as the "message" of key '0', has the tick stopped before the box and after_message_box
  // called after it, in that order.
  void message(std::string_view line, std::string_view caption = kMessageCaption) {
    if (caption == kMessageCaption) {
      show_message(engine_, line);
      return;
    }
    if (engine_.main_window) engine_.main_window->stop_tick();
    show_box(engine_, caption, line, plat::BoxIcon::None);
    if (engine_.main_window) engine_.main_window->after_message_box();
  }
  // The flag is flipped before the text is chosen, so the screen names the new state: goal_debug
  // going from false to true writes "NO GOAL!".
  void toggle_with_text(bool& flag, int x, int y, const char* on, const char* off) {
    flag = !flag;
    text(x, y, flag ? on : off);
  }
  // Where the host stands: in place with a host sprite, else the middle of the play area.
  void stand_host(int body_mode, int flag_value) {
    const bool in_place = find_actor_sprite(media_) != nullptr;
    actor_stand(media_, in_place ? -1 : kStandX, in_place ? -1 : kStandY, body_mode, flag_value);
  }
  void stand_host_carrying() {
    sprite* host = find_actor_sprite(media_);
    // -1 stands for no object: it stays when there is no host sprite, or when validate_sprite
    // yields nothing for what the host carries, and the stand is still made.
    std::int16_t object = -1;
    if (host != nullptr) {
      if (sprite* carried = media_.sprites.validate_sprite(host->carried)) object = carried->name.handle;
    }
    actor_stand_carrying(media_, object, host ? -1 : kStandX, host ? -1 : kStandY, 0);
  }
  void jump_host() {
    sprite* host = find_actor_sprite(media_);
    if (host == nullptr) return;
    const int x = engine_.random.number(540) + 50;
    const int y = engine_.random.number(380);
    sprite_list::Rects rects;
    media_.sprites.move_sprite(*host, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), rects);
    for (const Rect32& r : rects) add_dirty(media_.dirty, r);
  }
  void stop_and_stand(int body_mode) {
    stop_all_sprites(media_, true, false);
    if (engine_.main_window) engine_.main_window->engine_tick();
    actor_stand(media_, kStandX, kStandY, body_mode, 0);
  }
  void change_trace_level(int step) {
    int& level = flags().trace_level;
    // Pressing past either end leaves the level where it is, 3 + 1 giving 3 again and 0 - 1 giving
    // 0, but the line is still traced.
    level = std::clamp(level + step, 0, kTraceLevelHigh);
    char line[48];
    std::snprintf(line, sizeof line, "Trace is %s detail", trace_level_name(level));
    trace_out(line);
  }
  void next_speed_factor() {
    int& factor = flags().speed_factor;
    // Counts up to display_factor inclusive, then starts over: with a display_factor of 2 the
    // presses give 1, 2, 0, 1.
    factor = factor + 1 > media_.display.display_factor ? 0 : factor + 1;
    char line[32];
    std::snprintf(line, sizeof line, "SET_FAC:%ld.", static_cast<long>(factor));
    text(engine_.window.play_origin.x, engine_.window.play_origin.y, line);
  }
  void next_outline();
  void frame(const rect16& r);
  void wait_for_end_key();
  void check_default_pool() {
    if (!engine_.pool_set.default_pool().check()) {
      char line[48];
      std::snprintf(line, sizeof line, "%d error in mempoolcheck", 12);
      message(line);
    }
    message("Zubo Version 1.1");
  }
  // The cursor is let go while a developer window is up, and held as before after it.
  void with_free_cursor(void (*window_hook)()) {
    // Saved rather than simply cleared afterwards, because the step key may already have freed the
    // cursor, and that must survive the T and W keys.
    const bool before = flags().free_cursor;
    flags().free_cursor = true;
    window_hook();
    flags().free_cursor = before;
  }
  void toggle_step() {
    bool& on = flags().stepping;
    on = !on;
    open_step_dialog(on);
    flags().free_cursor = on;
    trace_out(on ? "Step is on" : "Step is off");
  }
  void asset_test_dialog();
  void window_to_front() {
    flags().clip_suspended = false;
    if (engine_.main_window) engine_.main_window->bring_to_front();
  }

  Engine& engine_;
  Media& media_;
};

// Draws a one-pixel border round a rectangle given relative to the play area. The right and bottom
// edges belong to the rectangle while fill stops short of its far edges, hence the + 1: with the
// origin at 0, left 10 and right 20 fill columns 10 to 20. Equal edges still give a line, and
// reversed ones draw nothing.
void HotKeys::frame(const rect16& r) {
  const plat::Point origin = engine_.window.play_origin;
  plat::Display& display = engine_.platform.display();
  const int left = origin.x + r.left, top = origin.y + r.top;
  const int right = origin.x + r.right, bottom = origin.y + r.bottom;
  if (right < left || bottom < top) return;
  display.fill(plat::Rect{left, top, right + 1, top + 1}, kOutlineColour);
  display.fill(plat::Rect{left, bottom, right + 1, bottom + 1}, kOutlineColour);
  display.fill(plat::Rect{left, top, left + 1, bottom + 1}, kOutlineColour);
  display.fill(plat::Rect{right, top, right + 1, bottom + 1}, kOutlineColour);
}

void HotKeys::next_outline() {
  using set = SceneInterface::outline_set;
  static constexpr set kCycle[kOutlinesInCycle] = {set::host,  set::objects, set::places,
                                                   set::floor, set::host,    set::objects};
  int& position = flags().outline_cycle;
  if (position < 0 || position >= kOutlinesInCycle) position = 0;
  const set which = kCycle[position];
  // Advances before the scene test, so a press without a scene still uses up a place in the cycle;
  // after 5 comes 0.
  position = (position + 1) % kOutlinesInCycle;
  if (!engine_.scene) return;
  for (const rect16& r : engine_.scene->debug_outlines(which)) frame(r);
}

// Blocks the caller until End goes down, a close request is queued or the run is ending. Other key
// events met on the way are taken and lost.
void HotKeys::wait_for_end_key() {
  trace_out("   WAIT!!! Press End to restart");
  plat::Events& events = engine_.platform.events();
  for (;;) {
    // Timer events are taken and dropped, one a pass, so that they do not pile up while nothing
    // handles them.
    events.take(plat::kTimerEvents);
    if (const auto key = events.take(plat::kKeyEvents);
        key && key->type == plat::EventType::KeyDown && key->key == plat::Key::End)
      break;
    // A close request (or the run's end) ends the wait, and it stays queued for the window.
    if (const auto w = events.peek(plat::kWindowEvents); w && w->type == plat::EventType::Close) break;
    if (engine_.window.quit_requested || events.ending()) break;
    engine_.platform.clock().sleep_ms(1);
  }
  trace_out("   WAIT!!! Restarted   ");
}

// The order matters: the tick is stopped and the cursor let go before the dialog, and the cursor
// is confined again last, after the typed command has run and after_message_box was called. The
// name the command returns is kept for the '!' and '4' keys.
void HotKeys::asset_test_dialog() {
  static constexpr std::size_t kBufferSize = 160;
  flags().clip_suspended = true;
  if (engine_.main_window) engine_.main_window->stop_tick();
  std::optional<std::string> typed = engine_.platform.dialogs().text_input(
      "Play Asset", "Input a asset name in path format:", flags().asset_dialog_text);
  if (engine_.main_window) {
    engine_.main_window->bring_to_front();
    engine_.main_window->engine_tick();
  }
  // A cancelled dialog performs nothing; what was typed before stays offered.
  if (typed && engine_.scene) {
    // Cuts long input to 159 characters, both for the command and for the text offered next time.
    // Empty input is not a cancel and is still performed.
    if (typed->size() >= kBufferSize) typed->resize(kBufferSize - 1);
    flags().asset_dialog_text = *typed;
    flags().developer_name = engine_.scene->perform_typed_command(*typed);
  }
  if (engine_.main_window) engine_.main_window->after_message_box();
  flags().clip_suspended = false;
}

// Expects a key that table_key has already folded, so letters are matched in upper case only and
// '[' and ']' arrive as '6' and '7'. A key inside the range but without a case, such as '{', does
// nothing.
void HotKeys::act(int key) {
  Media& media = media_;
  switch (key) {
    case 27:
      engine_.window.quit_requested = true;
      return;
    case '+':
      change_trace_level(1);
      return;
    case '-':
      change_trace_level(-1);
      return;
    case '0':
      message(engine_.options.on('K') ? "Using winG" : "Not using winG", "message");
      return;
    case 'B':
      return;
    case 'C':
      flags().step_animations = !flags().step_animations;
      message(flags().step_animations ? "Step anims ON" : "Step anims OFF");
      return;
    case 'F':
      engine_.options.toggle('Y');
      return;
    case 'G':
      if (engine_.scene) {
        if (const auto name = engine_.scene->previous_goal_name()) trace_out(*name);
      }
      return;
    case 'I':
      asset_test_dialog();
      return;
    case 'M':
      if (engine_.scene) {
        if (const auto index = engine_.scene->mood_index()) message(std::to_string(*index));
      }
      return;
    case 'R':
      engine_.options.toggle('R');
      return;
    case 'S':
      wait_for_end_key();
      return;
    case 'V':
      check_default_pool();
      return;
    case 'Y':
      window_to_front();
      return;
    case '^':
      engine_.options.toggle('S');
      return;
    case '!':
      actor_go_get(media, flags().developer_name, -1);
      break;
    case '#':
      actor_go_put(media, 561, 185);
      break;
    case '@':
      actor_go_put(media, 138, 316);
      break;
    case '%':
      stand_host_carrying();
      break;
    case '&':
      jump_host();
      break;
    case '*':
      toggle_with_text(flags().goal_debug, 200, 200, "NO GOAL!", "Goal OK!");
      break;
    case ',':
      if (media.display.background) animate_tick(media);
      break;
    case '.':
      paint_borders(media);
      break;
    case '/':
      release_display(media);
      break;
    case '?':
      hold_display(media);
      break;
    case '1':
      toggle_with_text(flags().carry_debug, 100, 1, "CARRY ON ", "CARRY OFF ");
      break;
    case '2':
      host_play(media, "TESTWALK.WF", kPlayHostBase, 0, false);
      break;
    case '3':
      toggle_with_text(flags().bitmap_variant, 100, 1, "IV ON", "IV OFF");
      break;
    case '4':
      mark_as_host_actor(media, flags().developer_name);
      break;
    case '5':
      stand_host(kBodyKeepMode, 0);
      break;
    case '6':
      actor_walk_to_x(media, 100, kBodyKeepMode);
      break;
    case '7':
      actor_walk_to_x(media, 540, kBodyKeepMode);
      break;
    case '<':
      actor_walk_to_y(media, 50, kBodyKeepMode);
      break;
    case '>':
      actor_walk_to_y(media, 380, kBodyKeepMode);
      break;
    case ':':
      stop_and_stand(0);
      break;
    case ';':
      stop_and_stand(1);
      break;
    case '|':
      actor_stand(media, kStandX, kStandY, kBodyKeepMode, 4);
      break;
    case '8':
      flags().host_debug = true;
      break;
    case '9':
      flags().host_debug = false;
      break;
    case '=':
      media.display.full_redraw = true;
      break;
    case 'D':
      flags().cell_debug = !flags().cell_debug;
      break;
    case 'H':
      next_outline();
      break;
    case 'J':
      flags().imager_debug = !flags().imager_debug;
      break;
    case 'K':
      flags().sparkle_target_mode = !flags().sparkle_target_mode;
      break;
    case 'O':
      toggle_with_text(flags().stream_aid, 400, 40, "ON ", "OFF");
      break;
    case 'P':
      toggle_step();
      break;
    case 'T':
      with_free_cursor(refresh_watch_window);
      break;
    case 'W':
      with_free_cursor(refresh_trace_window);
      break;
    case 'U':
      next_speed_factor();
      break;
    default:
      break;  // no entry, or a developer tool this build does not have
  }
}

}  // namespace

void debug_hot_keys(Media& media, int character) {
  const int key = table_key(character);
  // Tested after the folding, so '|' (124) is the last key let through, and '}' (125) and '~'
  // (126) are dropped here.
  if (key < kFirstHotKey || key > kLastHotKey) return;
  HotKeys(media).act(key);
}

}  // namespace pebbrin
