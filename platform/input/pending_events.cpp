/*
 * Holds arrived events in one deque and serves reads by class by scanning it from the front with a
 * mask test. Removal erases in place, which is what keeps the remaining events in arrival order.
 * Nothing here locks, so use from several threads needs a lock outside.
 */
#include "platform/input/pending_events.h"

#include <algorithm>
#include <iterator>

#include "platform/clock.h"

namespace plat {
namespace {

bool in_classes(const Event& e, std::uint32_t classes) {
  return (class_of(e.type) & classes) != 0;
}

}  // namespace

void PendingEvents::push(const Event& event) {
  // The tick already waiting stays, with its own place and time; the new one is lost.
  if (event.type == EventType::Timer && has(EventType::Timer)) return;
  events_.push_back(event);
}

std::optional<Event> PendingEvents::pop() {
  if (events_.empty()) return std::nullopt;
  Event e = events_.front();
  events_.pop_front();
  return e;
}

std::optional<Event> PendingEvents::peek(std::uint32_t classes) const {
  const auto it =
      std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return in_classes(e, classes); });
  if (it == events_.end()) return std::nullopt;
  return *it;
}

std::optional<Event> PendingEvents::take(std::uint32_t classes) {
  const auto it =
      std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return in_classes(e, classes); });
  if (it == events_.end()) return std::nullopt;
  Event e = *it;
  events_.erase(it);
  return e;
}

void PendingEvents::flush(std::uint32_t classes) {
  std::erase_if(events_, [&](const Event& e) { return in_classes(e, classes); });
}

std::vector<Event> PendingEvents::take_all(std::uint32_t classes) {
  std::vector<Event> taken;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(taken),
               [&](const Event& e) { return in_classes(e, classes); });
  // The copies must be made before this, as it removes the same events.
  flush(classes);
  return taken;
}

std::vector<Event> PendingEvents::take_made_before(std::uint32_t classes, std::uint32_t time) {
  std::vector<Event> taken;
  for (auto it = events_.begin(); it != events_.end();) {
    // Events of other classes are stepped over and do not end the scan, whatever their time.
    if (!in_classes(*it, classes)) {
      ++it;
      continue;
    }
    // Stops at the first match that is too new, even if older ones follow: times 10, 30, 20 with
    // `time` 25 give only the 10.
    if (time_reached(it->time_ms, time)) break;
    taken.push_back(*it);
    it = events_.erase(it);
  }
  return taken;
}

bool PendingEvents::has(EventType type) const {
  return std::any_of(events_.begin(), events_.end(), [&](const Event& e) { return e.type == type; });
}

}  // namespace plat
