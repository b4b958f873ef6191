// Events that have arrived and wait to be read, in arrival order, with the reads by class that both backends
// offer. At most one timer tick is ever pending.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/input/events.h"

namespace plat {

class PendingEvents {
 public:
  // Appends `event`; a timer tick that finds one already pending is dropped.
  void push(const Event& event);
  // The first event, removed.
  std::optional<Event> pop();
  // The first event of the given classes, left in place.
  std::optional<Event> peek(std::uint32_t classes) const;
  // The first event of the given classes, removed; the others keep their order.
  std::optional<Event> take(std::uint32_t classes);
  void flush(std::uint32_t classes);
  // The events of the given classes, removed; the others keep their order.
  std::vector<Event> take_all(std::uint32_t classes);
  // The events of the given classes made before `time`, removed up to the first made at or after it.
  std::vector<Event> take_made_before(std::uint32_t classes, std::uint32_t time);
  bool has(EventType type) const;
  bool empty() const { return events_.empty(); }
  // The newest event (the queue must not be empty).
  Event& back() { return events_.back(); }

 private:
  std::deque<Event> events_;
};

}  // namespace plat
