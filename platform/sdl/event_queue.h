// The program's input queue, in arrival order. Consecutive mouse moves merge into one and at most one timer
// tick is ever pending, so a program that handles one event per frame never lags behind the pointer or the
// timer.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/input/events.h"
#include "platform/input/pending_events.h"

namespace plat::sdl {

class EventQueue {
 public:
  // Appends `event`. A mouse move replaces a mouse move at the end of the queue (so never across a press, a
  // release or a key); a timer tick that finds one pending is dropped.
  void push(const Event& event);
  std::optional<Event> pop();
  std::optional<Event> peek(std::uint32_t classes) const;
  std::optional<Event> take(std::uint32_t classes);
  void flush(std::uint32_t classes);
  std::vector<Event> take_all(std::uint32_t classes);
  std::vector<Event> take_made_before(std::uint32_t classes, std::uint32_t time);
  bool has(EventType type) const;
  bool empty() const;

 private:
  // Other threads (music, instance signals) may post while the program reads.
  mutable std::mutex mutex_;
  PendingEvents events_;
};

}  // namespace plat::sdl
