#include "preschool/runtime/backdrop.h"

#include <algorithm>

#include "preschool/core/memory/pools.h"
#include "preschool/core/variables.h"
#include "preschool/runtime/aids/debug_hot_keys.h"
#include "preschool/runtime/app.h"
#include "preschool/runtime/cursors.h"
#include "preschool/runtime/display/window_display.h"
#include "preschool/runtime/display_switch.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/media.h"
#include "preschool/runtime/memory_check.h"
#include "preschool/runtime/program.h"

namespace pebbrin {

namespace {
constexpr std::uint16_t kTicksPerMinute = 480;
constexpr std::uint32_t kClickGuardMs = 10000;
}  // namespace

bool clicks_allowed(Engine& engine) {
  WindowState& window = engine.window;
  if (window.click_guard) {
    // The guard lasts 10 seconds from the window's set-up; the intro streams move its start as they open and
    // start, so that it lasts until 10 seconds after the last of them. Option B lifts it.
    // The start may lie ahead (a stream's playing time 0): compared wrap-aware, never by unsigned difference.
    if (engine.options.on('B') ||
        plat::time_reached(engine.platform.clock().now_ms(), window.click_guard_start + kClickGuardMs))
      window.click_guard = false;
  }
  return !window.click_guard;
}

TBackDrop::TBackDrop(Program& program, const std::string& title)
    : program_(program), engine_(program.engine) {
  plat::Display& display = engine_.platform.display();
  switch_display(program_);
  const plat::DisplayCaps caps = display.caps();
  if (!engine_.options.on('N') && !program_.display_switched) {
    width_ = std::max(caps.screen_width, 640);
    height_ = std::max(caps.screen_height, 480);
  }
  display.open(width_, height_, title);
  WindowState& state = engine_.window;
  state.play_origin = plat::Point{width_ / 2 - 320, height_ / 2 - 240};
  state.windowed = engine_.options.on('Z');
  // One pixel outside the play area on the left and top (at the screen's edge once the mode is switched).
  const int left = program_.display_switch_allowed ? 0 : state.play_origin.x - 1;
  const int top = program_.display_switch_allowed ? 0 : state.play_origin.y - 1;
  cursor_clip_ = plat::Rect{left, top, state.play_origin.x + 620, state.play_origin.y + 460};
  engine_.main_window = this;
}

TBackDrop::~TBackDrop() {
  cleanup_window();
  if (engine_.main_window == this) engine_.main_window = nullptr;
}

void TBackDrop::setup_window() {
  engine_.platform.events().set_timer(kTickMs);
  set_current_cursor();
  engine_.window.click_guard_start = engine_.platform.clock().now_ms();
  engine_.window.click_guard = true;
  // The new window has the focus.
  clip_and_capture_cursor();
  engine_.window.app_active = true;
  window_display_setup(program_);
}

void TBackDrop::set_caption_once() {
  if (caption_set_) return;
  caption_set_ = true;
  // Our window always shows its caption bar (and a task bar shows the name), so it is named with or without
  // the options that ask for a caption bar.
  const std::string* name = engine_.globals ? engine_.globals->variables.get_value("G_app") : nullptr;
  engine_.platform.display().set_title(name != nullptr ? *name : std::string(TApp::kTitleName));
}

void TBackDrop::cleanup_window() {
  if (cleaned_up_) return;
  cleaned_up_ = true;
  if (engine_.main_window == this) engine_.main_window = nullptr;
  engine_.platform.events().set_timer(0);
  restore_display(program_);
  window_display_cleanup(program_);
  release_capture();
}

void TBackDrop::dispatch(const plat::Event& event) {
  WindowState& state = engine_.window;
  switch (event.type) {
    case plat::EventType::KeyDown:
      if (state.app_active && event.key == plat::Key::F4 && (event.mods & plat::kAlt) != 0) {
        state.quit_requested = true;  // Alt+F4 ends the program; the key goes no further
      }
      break;
    case plat::EventType::Char:
      if (state.app_active && engine_.options.on('C') && program_.media)
        debug_hot_keys(*program_.media, event.ch);
      break;
    case plat::EventType::Close:
      state.quit_requested = true;
      break;
    case plat::EventType::Timer:
      if (state.app_active) on_timer();
      break;
    case plat::EventType::MouseDown:
      if (state.app_active) {
        capture_while_held();
        on_press();
      }
      break;
    case plat::EventType::MouseUp:
      if (event.button == plat::MouseButton::Left) state.button_down = false;
      if (engine_.platform.events().mouse_buttons() == 0) release_capture();
      break;
    case plat::EventType::MouseMove:
      if (state.app_active) on_mouse_move();
      break;
    case plat::EventType::Activate:
      on_activate(true);
      break;
    case plat::EventType::Deactivate:
      on_activate(false);
      break;
    default:
      break;
  }
}

void TBackDrop::on_activate(bool active) {
  WindowState& state = engine_.window;
  if (active) {
    state.windowed = engine_.options.on('Z');
    clip_and_capture_cursor();
    set_current_cursor();
    state.app_active = true;
    request_window_paint(program_);
    return;
  }
  if (!state.quit_requested) state.windowed = true;  // another program is in front: let the cursor go
  unclip_cursor();
  release_capture();
  state.app_active = false;
}

void TBackDrop::on_timer() {
  WindowState& state = engine_.window;
  window_tick_sparkles(program_);
  if (state.timer_countdown > 0) --state.timer_countdown;
  update_cursor_pos();
  EventPos position = state.event_pos;
  scene_event(kEventTimer, &position);
  if (engine_.options.on('M')) memory_status_text_throttled(program_);

  if (state.timer_count > kTicksPerMinute && engine_.nothing_plays()) {
    state.timer_count = 0;
    compact_memory(engine_, -1);
  } else {
    ++state.timer_count;
  }
  if (state.timer_count % 8 == 0 && engine_.nothing_plays()) {
    shrink_pools(engine_);
    report_pool_sizes(engine_);
  }
}

void TBackDrop::on_press() {
  WindowState& state = engine_.window;
  state.button_down = true;
  engine_tick(0);
  update_cursor_pos();
  EventPos position = state.event_pos;
  window_stop_sparkles(program_);
  if (scene_event(kEventPress, &position) != 0) return;
  // A press while the child carries an object (once the pick-up's own click is past) lets it go.
  SceneInterface* scene = engine_.scene.get();
  if (scene != nullptr && scene->carrying() && scene->carry_delay_passed()) {
    scene->drop_carried_object(state.cursor_pos.x, state.cursor_pos.y);
    return;
  }
  scene_event(kEventClick, &position);
}

void TBackDrop::on_mouse_move() {
  WindowState& state = engine_.window;
  engine_tick(0);
  SceneInterface* scene = engine_.scene.get();
  if (scene != nullptr && scene->carrying() && state.timer_countdown == 0 && engine_.nothing_plays()) {
    update_cursor_pos();
    scene->drag_carried_object(state.cursor_pos.x, state.cursor_pos.y);
  }
  set_current_cursor();
}

bool TBackDrop::idle_action(std::uint32_t idle_count) {
  WindowState& state = engine_.window;
  if (state.quit_requested) {
    unclip_cursor();
    quit();
    return false;
  }
  if (!state.windowed && !state.app_active) {
    clip_and_capture_cursor();
    return false;
  }
  if (!state.app_active) return false;
  if (!clipped_) clip_and_capture_cursor();
  scene_event(kEventIdle, nullptr);
  set_current_cursor();
  engine_tick(idle_count);
  return true;
}

void TBackDrop::quit() {
  if (closed_) return;
  scene_event(kEventQuit, nullptr);
  window_display_quit(program_);
  hide_cursor();
  closed_ = true;
  engine_.window.display_held = false;
  engine_.window.display_live = false;
}

void TBackDrop::update_cursor_pos() {
  plat::Events& events = engine_.platform.events();
  plat::Point p = events.mouse_position();
  for (int reads = 0; reads < 4; ++reads) {
    const plat::Point again = events.mouse_position();
    if (again == p) break;
    p = again;
  }
  WindowState& state = engine_.window;
  const int x = std::clamp(p.x - state.play_origin.x, 0, 620);
  const int y = std::clamp(p.y - state.play_origin.y, 0, 460);
  state.cursor_pos = Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  state.event_pos = EventPos{static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(y + 10), -1};
}

void TBackDrop::engine_tick(std::uint32_t /*idle_count*/) {
  WindowState& state = engine_.window;
  if (!state.display_live || !state.app_active) return;
  update_cursor_pos();
  // Plays that nothing waits for (NO_WAIT, ambients) go on here.
  if (program_.media) animate_tick(*program_.media);
  if (!state.display_held) scene_event(kEventEngineTick, nullptr);
}

void TBackDrop::clip_and_capture_cursor() {
  plat::Cursor& cursor = engine_.platform.cursor();
  // The developer's free cursor is not confined (the debug dialogs' place).
  const bool free_cursor =
      program_.media && (program_.media->debug.free_cursor || program_.media->debug.clip_suspended);
  if (!engine_.options.on('N') && !free_cursor) cursor.confine(cursor_clip_);
  clipped_ = true;
}

void TBackDrop::capture_while_held() {
  // The mouse is captured only from a press to its release: a capture that lasted the whole run would take
  // the clicks meant for the window's own frame (its close button, its title bar). Windowed (option Z) and
  // unconfined (option N) runs do not capture.
  if (captured_ || engine_.options.on('Z') || engine_.options.on('N')) return;
  engine_.platform.cursor().capture(true);
  captured_ = true;
}

void TBackDrop::release_capture() {
  if (!captured_) return;
  engine_.platform.cursor().capture(false);
  captured_ = false;
}

void TBackDrop::unclip_cursor() {
  if (!engine_.options.on('N')) engine_.platform.cursor().confine(std::nullopt);
  clipped_ = false;
}

void TBackDrop::hide_cursor() {
  engine_.platform.cursor().set_system(plat::SystemCursor::Hidden);
  shown_cursor_ = kNoCursor;
}

void TBackDrop::stop_tick() {
  engine_.platform.events().set_timer(0);
}

void TBackDrop::after_message_box() {
  clip_and_capture_cursor();
  request_window_paint(program_);  // what the box covered is shown again
  engine_.platform.events().set_timer(kTickMs);
}

void TBackDrop::bring_to_front() {
  // Being on top is the display's own state here; the cursor and the picture are what come back.
  clip_and_capture_cursor();
  request_window_paint(program_);
}

std::uint16_t TBackDrop::scene_event(int code, const EventPos* argument) {
  return engine_.scene ? engine_.scene->dispatch_scene_event(code, argument) : 0;
}

void TBackDrop::set_current_cursor() {
  if (shown_cursor_ == kStarCursor) return;
  static const plat::CursorImage star = cursor_image(kStarCursor);
  engine_.platform.cursor().set_image(kStarCursor, star);
  shown_cursor_ = kStarCursor;
}

}  // namespace pebbrin
