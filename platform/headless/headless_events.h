// The headless input queue: events scheduled at virtual times arrive when the clock reaches them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/headless/virtual_clock.h"
#include "platform/input/events.h"
#include "platform/input/pending_events.h"

namespace plat::headless {

class HeadlessEvents : public Events {
 public:
  // Listens to `clock`, which must outlive this queue; the queue may go first.
  HeadlessEvents(VirtualClock& clock, std::uint32_t idle_quantum_ms);
  ~HeadlessEvents() override;
  HeadlessEvents(const HeadlessEvents&) = delete;
  HeadlessEvents& operator=(const HeadlessEvents&) = delete;

  std::optional<Event> poll() override;
  std::optional<Event> wait(std::uint32_t timeout_ms) override;
  std::optional<Event> peek(std::uint32_t classes) override;
  std::optional<Event> take(std::uint32_t classes) override;
  void flush(std::uint32_t classes) override;
  std::vector<Event> take_all(std::uint32_t classes) override;
  std::vector<Event> take_made_before(std::uint32_t classes, std::uint32_t time) override;
  bool close_pending() override;
  void post(const Event& event) override;
  void set_timer(std::uint32_t period_ms) override;
  Point mouse_position() override;
  std::uint8_t mouse_buttons() override;
  std::uint8_t modifiers() override;
  bool ending() const override;

  // Queues an event to arrive when the clock reaches `time_ms` (at once when that time has passed), after the
  // events already scheduled for that time. Mouse events set the pointer and buttons as they arrive.
  void schedule(std::uint32_t time_ms, const Event& event);
  // Moves the pointer without an event (a warp).
  void set_pointer(Point p) { pointer_ = p; }
  // Called when a scripted Alt+Enter arrives (the window keys are the window system's, as with a real
  // window).
  void on_fullscreen_key(std::function<void()> toggle) { toggle_fullscreen_ = std::move(toggle); }

 private:
  void on_clock(std::uint32_t now);
  void deliver_due();
  void arrive(Event event, std::uint64_t due);
  std::uint32_t clock_time_at(std::uint64_t due) const;
  std::optional<std::uint64_t> next_arrival() const;
  std::optional<Event> take_front();
  void idle_pass();
  void note_termination();  // a termination request becomes a Close event

  VirtualClock& clock_;
  std::shared_ptr<HeadlessEvents*>
      link_;  // the clock's listener reaches the queue through this, until it goes
  std::uint32_t idle_quantum_ms_;
  // Time is kept as milliseconds since the queue was made, in 64 bits, so ordering survives the clock's wrap.
  std::uint64_t elapsed_ = 0;
  std::uint32_t last_clock_;
  std::multimap<std::uint64_t, Event> scheduled_;  // equal keys keep their insertion order
  PendingEvents pending_;
  std::uint32_t timer_period_ = 0;
  std::uint64_t next_tick_ = 0;
  Point pointer_;
  std::function<void()> toggle_fullscreen_;
  Key swallowed_key_ = Key::None;  // a window key whose release does not reach the program either
  std::uint8_t buttons_ = 0;
  std::uint8_t mods_ = 0;
  bool termination_taken_ = false;
};

}  // namespace plat::headless
