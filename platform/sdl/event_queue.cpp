#include "platform/sdl/event_queue.h"

#include <algorithm>

namespace plat::sdl {
namespace {

bool in_classes(const Event& e, std::uint32_t classes) {
  return (class_of(e.type) & classes) != 0;
}

}  // namespace

void EventQueue::push(const Event& event) {
  std::lock_guard lock(mutex_);
  if (event.type == EventType::MouseMove && !events_.empty() && events_.back().type == EventType::MouseMove) {
    events_.back() = event;
    return;
  }
  if (event.type == EventType::Timer && std::any_of(events_.begin(), events_.end(), [](const Event& e) {
        return e.type == EventType::Timer;
      })) {
    return;
  }
  events_.push_back(event);
}

std::optional<Event> EventQueue::pop() {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return std::nullopt;
  Event e = events_.front();
  events_.pop_front();
  return e;
}

std::optional<Event> EventQueue::peek(std::uint32_t classes) const {
  std::lock_guard lock(mutex_);
  const auto it =
      std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return in_classes(e, classes); });
  if (it == events_.end()) return std::nullopt;
  return *it;
}

std::optional<Event> EventQueue::take(std::uint32_t classes) {
  std::lock_guard lock(mutex_);
  const auto it =
      std::find_if(events_.begin(), events_.end(), [&](const Event& e) { return in_classes(e, classes); });
  if (it == events_.end()) return std::nullopt;
  Event e = *it;
  events_.erase(it);
  return e;
}

void EventQueue::flush(std::uint32_t classes) {
  std::lock_guard lock(mutex_);
  std::erase_if(events_, [&](const Event& e) { return in_classes(e, classes); });
}

bool EventQueue::has(EventType type) const {
  std::lock_guard lock(mutex_);
  return std::any_of(events_.begin(), events_.end(), [&](const Event& e) { return e.type == type; });
}

bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace plat::sdl
