#include "preschool/runtime/engine/wait_loop.h"

#include "platform/input/idle_wait.h"
#include "preschool/core/engine.h"
#include "preschool/core/play/script_state.h"
#include "preschool/runtime/backdrop.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/media.h"

namespace pebbrin {

namespace {

// The longest a pass of a wait on real time gives back to the system before stepping the plays again.
constexpr std::uint32_t kPassWaitMs = 4;

// Streams done as the wait counts them: no awaited effect sounds and no streamed sprite still runs.
bool streams_done(Media& media) {
  if (!media.sound.streams_done()) return false;
  for (auto& s : media.sprites.all())
    if ((s->succession_flags & kSuccStreamed) != 0 && s->running() && (s->draw_flags & kDrawWaiting) == 0)
      return false;
  return true;
}

void click_interrupts(Media& media) {
  Engine& engine = media.engine;
  if (!clicks_allowed(engine) || !interrupt_by_click(engine)) return;
  interrupt_plays(media);
}

}  // namespace

std::uint8_t virtual_key_code(plat::Key key) {
  using plat::Key;
  const auto value = static_cast<std::uint16_t>(key);
  if (value < 0x100) return static_cast<std::uint8_t>(value);  // the same numbers below 0x100
  if (value >= static_cast<std::uint16_t>(Key::F1) && value <= static_cast<std::uint16_t>(Key::F12))
    return static_cast<std::uint8_t>(0x70 + value - static_cast<std::uint16_t>(Key::F1));
  switch (key) {
    case Key::PageUp:
      return 0x21;
    case Key::PageDown:
      return 0x22;
    case Key::End:
      return 0x23;
    case Key::Home:
      return 0x24;
    case Key::Left:
      return 0x25;
    case Key::Up:
      return 0x26;
    case Key::Right:
      return 0x27;
    case Key::Down:
      return 0x28;
    case Key::Insert:
      return 0x2D;
    case Key::Delete:
      return 0x2E;
    default:
      return 0;
  }
}

bool plays_running(Media& media) {
  return anims_playing(media, true) || !streams_done(media);
}

void wait_pass(Media& media) {
  Engine& engine = media.engine;
  plat::Events& events = engine.platform.events();
  animate_tick(media);
  events.take(plat::kTimerEvents);
  if (const auto mouse = events.take(plat::kMouseEvents);
      mouse && mouse->type == plat::EventType::MouseDown &&
      (mouse->button == plat::MouseButton::Left || mouse->button == plat::MouseButton::Right))
    click_interrupts(media);
  const auto key = events.take(plat::kKeyEvents);
  // Keys pressed with Alt are the system's (Alt+F4 comes as a close request): never hot keys.
  if (key && key->type == plat::EventType::KeyDown && (key->mods & plat::kAlt) == 0 &&
      engine.options.on('C') && media.hot_keys) {
    if (const std::uint8_t code = virtual_key_code(key->key); code != 0) media.hot_keys(code);
  }
  // Alt+F4 arrives as a close request; it ends the plays and the program once clicks count (the system's own
  // shutdown always does, also when the window took its close before this wait began). A close that does not
  // count yet stays queued for the window.
  const auto window = events.peek(plat::kWindowEvents);
  const bool closing =
      window && window->type == plat::EventType::Close && (window->shutdown || clicks_allowed(engine));
  if (closing) events.take(plat::kWindowEvents);
  if (closing || events.ending()) {
    interrupt_plays(media);
    engine.window.quit_requested = true;
  }
  // The clock must move for the plays to reach their ends. On real time a pass waits a few milliseconds for
  // input (frames come no faster than the display repaints), on virtual time it steps one.
  plat::idle_wait_or_step(events, engine.platform.clock(), kPassWaitMs, 1);
}

void wait_til_done(Media& media) {
  // Without a background no step runs, so nothing could end the plays.
  while (media.display.background && plays_running(media)) wait_pass(media);
}

void interrupt_plays(Media& media) {
  Engine& engine = media.engine;
  media.plays.plays_interrupted = true;
  ++media.plays.interrupts;
  if (engine.window.intro_stream_flag) {
    for (auto& s : media.sprites.all()) {
      if ((s->succession_flags & kSuccStreamed) == 0 || !s->running()) continue;
      remove_sprite(media, s.get());
      break;
    }
  }
  // The first running animation ends at the next step; its stream never goes on with an arrival.
  if (sprite* s = media.sprites.first_running_sprite()) {
    if (STREAM_HANDLE* stream = media.find_stream(s->stream))
      stream->kill_stream(false);
    else
      s->current_frame = kNoFrame - 1;  // numbered frames: no further frame
  }
  animate_tick(media);
  media.sound.stop_audio();
}

}  // namespace pebbrin
