/*
 * Feeds scheduled events and timer ticks to a program as a virtual clock moves. Each clock step
 * reaches on_clock, which adds it to elapsed_ and has deliver_due move whatever is due through
 * arrive, or as a tick, into pending_; the program's calls read from there. Calls that find
 * nothing report an idle read or advance the clock themselves, which is how a waiting program gets
 * to its next event. Due times are kept on the 64-bit elapsed_ scale and turned back into clock
 * time only when an event is stamped.
 */
#include "platform/headless/headless_events.h"

#include <algorithm>
#include <limits>

#include "platform/input/window_keys.h"
#include "platform/process/termination.h"

namespace plat::headless {
namespace {

constexpr std::uint32_t kNoTimeout = 0xFFFFFFFFu;
// The longest single jump of a wait: the clock compares times only within half its range.
constexpr std::uint64_t kLongestJump = 0x7FFFFFFFu;

}  // namespace

HeadlessEvents::HeadlessEvents(VirtualClock& clock, std::uint32_t idle_quantum_ms)
    : clock_(clock),
      link_(std::make_shared<HeadlessEvents*>(this)),
      idle_quantum_ms_(idle_quantum_ms),
      last_clock_(clock.now_ms()) {
  clock_.note_activity();  // the read above is ours, not the program's
  clock_.add_listener([link = link_](std::uint32_t now) {
    if (*link != nullptr) (*link)->on_clock(now);
  });
}

// The lambda given to the clock has its own copy of the shared pointer and is not removed here;
// with the pointer cleared, later clock steps do nothing instead of reaching a destroyed queue.
HeadlessEvents::~HeadlessEvents() {
  *link_ = nullptr;
}

void HeadlessEvents::on_clock(std::uint32_t now) {
  // The unsigned 32-bit difference stays right across the clock's wrap: from 0xFFFFFFF0 to 0x10 it
  // gives 32 ms.
  elapsed_ += static_cast<std::uint32_t>(now - last_clock_);
  last_clock_ = now;
  deliver_due();
}

// `due` must not lie beyond elapsed_, which deliver_due checks before calling. With elapsed_ 1000,
// last_clock_ 5000 and due 990, the stamp is 4990: when the event was due, not when the clock step
// ended.
std::uint32_t HeadlessEvents::clock_time_at(std::uint64_t due) const {
  return last_clock_ - static_cast<std::uint32_t>(elapsed_ - due);
}

std::optional<std::uint64_t> HeadlessEvents::next_arrival() const {
  std::optional<std::uint64_t> next;
  if (!scheduled_.empty()) next = scheduled_.begin()->first;
  if (timer_period_ != 0 && (!next || next_tick_ < *next)) next = next_tick_;
  return next;
}

void HeadlessEvents::deliver_due() {
  for (;;) {
    const bool event_due = !scheduled_.empty() && scheduled_.begin()->first <= elapsed_;
    const bool tick_due = timer_period_ != 0 && next_tick_ <= elapsed_;
    // Events and ticks are merged in time order, so a long clock step delivers them as many small
    // ones would. On a tie the scheduled event goes first.
    if (event_due && (!tick_due || scheduled_.begin()->first <= next_tick_)) {
      auto first = scheduled_.begin();
      Event event = first->second;
      const std::uint64_t due = first->first;
      // The entry leaves the map before arrive runs, since arrive may call the fullscreen
      // callback; if that led back here, the same event would otherwise be delivered twice.
      scheduled_.erase(first);
      arrive(event, due);
    } else if (tick_due) {
      Event tick;
      tick.type = EventType::Timer;
      tick.time_ms = clock_time_at(next_tick_);
      pending_.push(tick);  // dropped when one is still pending
      // Every later tick up to now would find this one still pending: skip them rather than build a backlog.
      const std::uint64_t missed = (elapsed_ - next_tick_) / timer_period_;
      // With a period of 10, next_tick_ 100 and elapsed_ 135, missed is 3 and the next tick is
      // 140, so ticks keep their original rhythm.
      next_tick_ += (missed + 1) * timer_period_;
    } else {
      return;
    }
  }
}

void HeadlessEvents::arrive(Event event, std::uint64_t due) {
  event.time_ms = clock_time_at(due);
  switch (class_of(event.type)) {
    case kMouseEvents:
      pointer_ = event.pos;
      if (event.type == EventType::MouseDown) buttons_ |= button_bit(event.button);
      if (event.type == EventType::MouseUp) buttons_ &= static_cast<std::uint8_t>(~button_bit(event.button));
      // The event reports the buttons tracked here, its own press or release included, while
      // modifiers held by the last key press are added to those it was scheduled with.
      event.buttons = buttons_;
      event.mods |= mods_;
      break;
    case kKeyEvents:
      if (event.type == EventType::KeyDown) mods_ = event.mods;
      if (event.type == EventType::KeyUp) mods_ = 0;
      if (event.type == EventType::KeyDown) {
        if (const WindowKey taken = window_key(event.key, event.mods); taken != WindowKey::None) {
          // Remembered so that the matching release is dropped below; otherwise the program would
          // see a key go up that it never saw go down.
          swallowed_key_ = event.key;
          if (taken == WindowKey::ToggleFullscreen) {
            if (toggle_fullscreen_) toggle_fullscreen_();
            return;
          }
          Event close;
          close.type = EventType::Close;
          close.time_ms = event.time_ms;
          pending_.push(close);
          return;
        }
      }
      if (event.type == EventType::KeyUp && swallowed_key_ != Key::None && event.key == swallowed_key_) {
        swallowed_key_ = Key::None;
        return;
      }
      break;
    default:
      break;
  }
  pending_.push(event);
}

void HeadlessEvents::schedule(std::uint32_t time_ms, const Event& event) {
  // Read as signed, the difference tells past from future across a wrap. A time of 5000 when the
  // clock shows 5200 gives -200, is raised to 0 and so is due now.
  const auto ahead = static_cast<std::int32_t>(time_ms - last_clock_);
  scheduled_.emplace(elapsed_ + static_cast<std::uint64_t>(std::max(ahead, 0)), event);
  // An event already due goes out here, without waiting for the clock's next step.
  deliver_due();
}

std::optional<Event> HeadlessEvents::take_front() {
  std::optional<Event> event = pending_.pop();
  if (event) clock_.note_activity();
  return event;
}

void HeadlessEvents::idle_pass() {
  // Time moves on, and what arrives is taken by the next poll. A zero quantum still counts as an idle read,
  // so a polling loop ends.
  if (idle_quantum_ms_ == 0)
    clock_.note_idle_read();
  else
    clock_.advance(idle_quantum_ms_);
}

void HeadlessEvents::note_termination() {
  if (!take_termination_request()) return;
  // Taking the request consumes it, so this flag is what keeps ending() true afterwards.
  termination_taken_ = true;
  pending_.push(shutdown_event(last_clock_));
}

bool HeadlessEvents::ending() const {
  return termination_taken_ || termination_pending();
}

std::optional<Event> HeadlessEvents::poll() {
  note_termination();
  if (auto event = take_front()) return event;
  idle_pass();
  return std::nullopt;
}

std::optional<Event> HeadlessEvents::wait(std::uint32_t timeout_ms) {
  note_termination();
  if (auto event = take_front()) return event;
  std::optional<std::uint64_t> until = next_arrival();
  // The sum is 64-bit and cannot wrap. With elapsed_ 1000, an arrival at 1200 and a timeout of 50,
  // the wait runs to 1050 and returns nothing.
  if (timeout_ms != kNoTimeout)
    until = std::min(until.value_or(elapsed_ + timeout_ms), elapsed_ + timeout_ms);
  if (!until || *until <= elapsed_) {
    // Nothing will ever come (or no time to wait for it): behave as an idle pass so the caller's loop goes
    // on.
    if (!until)
      clock_.advance(idle_quantum_ms_);
    else
      clock_.note_idle_read();
    return std::nullopt;
  }
  // The clock's listener fills pending_ during this advance, and take_front then reads it. The
  // result can still be empty: the timeout came first, the jump was capped, or the arrival was a
  // window key that arrive kept back.
  clock_.advance(static_cast<std::uint32_t>(std::min(*until - elapsed_, kLongestJump)));
  return take_front();
}

// Looking without finding counts as an idle read, but finding an event is not reported as
// activity; only removing one through take or take_front is.
std::optional<Event> HeadlessEvents::peek(std::uint32_t classes) {
  std::optional<Event> event = pending_.peek(classes);
  if (!event) clock_.note_idle_read();
  return event;
}

bool HeadlessEvents::close_pending() {
  const bool pending = pending_.has(EventType::Close);
  if (!pending) clock_.note_idle_read();
  return pending;
}

std::optional<Event> HeadlessEvents::take(std::uint32_t classes) {
  std::optional<Event> event = pending_.take(classes);
  if (event)
    clock_.note_activity();
  else
    clock_.note_idle_read();
  return event;
}

void HeadlessEvents::flush(std::uint32_t classes) {
  pending_.flush(classes);
}

std::vector<Event> HeadlessEvents::take_all(std::uint32_t classes) {
  return pending_.take_all(classes);
}

std::vector<Event> HeadlessEvents::take_made_before(std::uint32_t classes, std::uint32_t time) {
  return pending_.take_made_before(classes, time);
}

void HeadlessEvents::post(const Event& event) {
  Event posted = event;
  // The caller's time is replaced by the current clock time. Posted events skip arrive, so they
  // change neither pointer, buttons nor modifiers, and window keys among them are not filtered
  // out.
  posted.time_ms = last_clock_;
  pending_.push(posted);
}

void HeadlessEvents::set_timer(std::uint32_t period_ms) {
  timer_period_ = period_ms;
  // The first tick comes a full period from now, so setting the timer again restarts its rhythm. A
  // period of 0 turns it off, because both readers of next_tick_ test timer_period_ first.
  next_tick_ = elapsed_ + period_ms;
}

Point HeadlessEvents::mouse_position() {
  // Reading input state counts as idle, here and in the two methods below, so the clock also hears
  // from a loop that watches the mouse or modifiers without asking for events.
  clock_.note_idle_read();
  return pointer_;
}

std::uint8_t HeadlessEvents::mouse_buttons() {
  clock_.note_idle_read();
  return buttons_;
}

std::uint8_t HeadlessEvents::modifiers() {
  clock_.note_idle_read();
  return mods_;
}

}  // namespace plat::headless
