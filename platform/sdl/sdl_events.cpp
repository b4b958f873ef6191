/*
 * Gathers window system input, termination requests, posted events and timer ticks into one queue
 * from which the program reads. The reading methods call pump first, so their answers include what
 * has just arrived. wait and idle sleep through nap, which has two forms depending on whether
 * SDL's own wait blocks for this video driver; post wakes either form. The timer has no thread: a
 * tick comes into being only when pump runs, so the sleeps are cut short to end when one is due.
 */
#include "platform/sdl/sdl_events.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string_view>

#include "platform/sdl/main_thread.h"

namespace plat::sdl {
namespace {

// A wait wakes at least this often, so that a termination request (a signal, which wakes no SDL wait) is
// seen.
constexpr std::uint32_t kLongestNap = 100;

}  // namespace

// The driver name is read once, here, so SDL's video must be running before construction for nap
// to pick the right way of sleeping.
SdlEvents::SdlEvents(Clock& clock, SdlDisplay& display, ProgramEnding& ending)
    : clock_(clock), display_(display), ending_(ending), wake_event_type_(SDL_RegisterEvents(1)) {
  const char* driver = on_main([] { return SDL_GetCurrentVideoDriver(); });
  const std::string_view name = driver != nullptr ? driver : "";
  sdl_wait_blocks_ = name != "dummy" && name != "offscreen";
  // Asked while the events are read, on the main thread.
  translator_.set_buttons_now([] { return buttons_from_sdl(SDL_GetGlobalMouseState(nullptr, nullptr)); });
}

std::uint32_t SdlEvents::double_click_ms() const {
  const char* hint = on_main([] { return SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME); });
  if (hint == nullptr || *hint == '\0') return kDefaultDoubleClickMs;
  const int ms = SDL_atoi(hint);
  // A hint of "300" gives 300 and a negative one the default; text that is no number parses as 0
  // and is returned as 0.
  return ms >= 0 ? static_cast<std::uint32_t>(ms) : kDefaultDoubleClickMs;
}

void SdlEvents::nap(std::uint32_t ms) {
  if (sdl_wait_blocks_) {
    // With a null event pointer SDL leaves the event in its queue, where the next pump finds it.
    on_main([&] { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); });
    return;
  }
  std::unique_lock lock(wake_mutex_);
  // The flag closes the gap between pump and sleep: a post() made just before this point has
  // already set it, and the wait ends at once.
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_; });
  woken_ = false;
}

void SdlEvents::pump() {
  if (ending_.take_request()) queue_.push(shutdown_event(clock_.now_ms()));
  on_main([&] {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) == 1) {
      // Its work was done by ending the sleep; post() had already queued the real event.
      if (sdl.type == wake_event_type_) continue;
      Translation t =
          translator_.translate(sdl, clock_.now_ms(), SDL_GetTicks(), static_cast<Uint16>(SDL_GetModState()));
      for (Event& e : t.events) {
        if (class_of(e.type) == kMouseEvents) e.pos = clamped(e.pos);
        // The window system reports one close both as a window event and as a quit.
        if (e.type == EventType::Close && queue_.has(EventType::Close)) continue;
        queue_.push(e);
      }
      if (t.toggle_fullscreen) display_.set_fullscreen(!display_.fullscreen());
      if (t.repaint) display_.repaint();
      if (t.geometry_changed && geometry_listener_) geometry_listener_();
    }
    if (read_listener_) read_listener_();
  });
  display_.show_pending();
  // Comes last, so a tick is queued behind the input read in the same pass.
  add_due_tick(clock_.now_ms());
}

void SdlEvents::add_due_tick(std::uint32_t now) {
  if (timer_period_ == 0 || !time_reached(now, timer_due_)) return;
  Event tick;
  tick.type = EventType::Timer;
  tick.time_ms = now;
  queue_.push(tick);
  // Counting from the due time, not from now, keeps the rhythm. With period 50 and due 100, a call
  // at 110 sets 150; a call at 230 finds 150 passed too and sets 280, after a single tick.
  timer_due_ += timer_period_;
  // Ticks missed while the program was busy are not made up: the timer is coalesced.
  if (time_reached(now, timer_due_)) timer_due_ = now + timer_period_;
}

std::optional<Event> SdlEvents::poll() {
  pump();
  return queue_.pop();
}

std::optional<Event> SdlEvents::wait(std::uint32_t timeout_ms) {
  const bool forever = timeout_ms == 0xFFFFFFFFu;
  const std::uint32_t deadline = clock_.now_ms() + timeout_ms;
  for (;;) {
    // Polling comes before the deadline test, so a timeout of 0 still reads the input once.
    if (auto e = poll()) return e;
    const std::uint32_t now = clock_.now_ms();
    if (!forever && time_reached(now, deadline)) return std::nullopt;
    // Unsigned subtraction stays right when the clock wraps: deadline 5 and now 0xFFFFFFFB give
    // 10.
    std::uint32_t sleep_ms = forever ? std::numeric_limits<std::uint32_t>::max() : deadline - now;
    if (timer_period_ != 0)
      sleep_ms = std::min(sleep_ms, time_reached(now, timer_due_) ? 0u : timer_due_ - now);
    sleep_ms = std::min(sleep_ms, kLongestNap);
    // At least 1 ms, so a tick that falls due after the poll cannot turn the loop into a spin.
    nap(std::max(sleep_ms, 1u));
  }
}

// Sleeps at most once and may return early, so a caller cannot count on max_ms having passed.
// Queued events make it return at once and stay queued.
void SdlEvents::idle(std::uint32_t max_ms) {
  pump();
  if (!queue_.empty()) return;
  const std::uint32_t now = clock_.now_ms();
  std::uint32_t sleep_ms = std::min(max_ms, kLongestNap);
  if (timer_period_ != 0)
    sleep_ms = std::min(sleep_ms, time_reached(now, timer_due_) ? 0u : timer_due_ - now);
  // What arrives stays in SDL's queue for the next poll.
  if (sleep_ms > 0) nap(sleep_ms);
}

std::optional<Event> SdlEvents::peek(std::uint32_t classes) {
  pump();
  return queue_.peek(classes);
}

std::optional<Event> SdlEvents::take(std::uint32_t classes) {
  pump();
  return queue_.take(classes);
}

bool SdlEvents::close_pending() {
  pump();
  return queue_.has(EventType::Close);
}

void SdlEvents::flush(std::uint32_t classes) {
  // Input still waiting in SDL is brought in first, so that it is flushed as well.
  pump();
  queue_.flush(classes);
}

std::vector<Event> SdlEvents::take_all(std::uint32_t classes) {
  pump();
  return queue_.take_all(classes);
}

std::vector<Event> SdlEvents::take_made_before(std::uint32_t classes, std::uint32_t time) {
  pump();
  return queue_.take_made_before(classes, time);
}

void SdlEvents::post(const Event& event) {
  queue_.push(event);
  // Ends a wait in progress; SDL_PushEvent may be called from any thread.
  SDL_Event wake{};
  wake.type = wake_event_type_;
  SDL_PushEvent(&wake);
  {
    // Set under the mutex, so it cannot slip between the sleeper's test of the flag and its sleep.
    // Both wake-ups are sent whichever form nap uses.
    std::lock_guard lock(wake_mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

// The first tick comes a full period from now, and calling again restarts the count. A period of 0
// stops the timer.
void SdlEvents::set_timer(std::uint32_t period_ms) {
  timer_period_ = period_ms;
  timer_due_ = clock_.now_ms() + period_ms;
}

Point SdlEvents::mouse_position() {
  return on_main([&] {
    SDL_PumpEvents();
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return clamped(display_.window_to_logical(x, y));
  });
}

std::uint8_t SdlEvents::mouse_buttons() {
  // The window system's own pointer: SDL's record misses a button let go while the window was hidden.
  return on_main([&] {
    // Refreshes SDL's state without taking any event from its queue.
    SDL_PumpEvents();
    return buttons_from_sdl(SDL_GetGlobalMouseState(nullptr, nullptr));
  });
}

std::uint8_t SdlEvents::modifiers() {
  return on_main([&] {
    SDL_PumpEvents();
    return modifiers_from_sdl(static_cast<Uint16>(SDL_GetModState()));
  });
}

Point SdlEvents::clamped(Point p) const {
  if (!clamp_ || clamp_->empty()) return p;
  // Right and bottom are exclusive: with right at 640, x = 700 becomes 639. The empty area is
  // ruled out above because std::clamp needs its low bound no higher than its high one.
  return {std::clamp(p.x, clamp_->left, clamp_->right - 1), std::clamp(p.y, clamp_->top, clamp_->bottom - 1)};
}

}  // namespace plat::sdl
