/*
 * Guards PendingEvents with a mutex so that one thread can post while another reads. Each method
 * holds the lock for its whole call and returns results by value, so callers keep no reference
 * into the queue.
 */
#include "platform/sdl/event_queue.h"

namespace plat::sdl {

void EventQueue::push(const Event& event) {
  std::lock_guard lock(mutex_);
  // The empty test must come before back(). Moves to (1,1) and (2,2) followed by a press leave the
  // move to (2,2) and the press.
  if (event.type == EventType::MouseMove && !events_.empty() && events_.back().type == EventType::MouseMove) {
    events_.back() = event;
    return;
  }
  events_.push(event);
}

std::optional<Event> EventQueue::pop() {
  std::lock_guard lock(mutex_);
  return events_.pop();
}

std::optional<Event> EventQueue::peek(std::uint32_t classes) const {
  std::lock_guard lock(mutex_);
  return events_.peek(classes);
}

std::optional<Event> EventQueue::take(std::uint32_t classes) {
  std::lock_guard lock(mutex_);
  return events_.take(classes);
}

void EventQueue::flush(std::uint32_t classes) {
  std::lock_guard lock(mutex_);
  events_.flush(classes);
}

std::vector<Event> EventQueue::take_all(std::uint32_t classes) {
  std::lock_guard lock(mutex_);
  return events_.take_all(classes);
}

std::vector<Event> EventQueue::take_made_before(std::uint32_t classes, std::uint32_t time) {
  std::lock_guard lock(mutex_);
  return events_.take_made_before(classes, time);
}

bool EventQueue::has(EventType type) const {
  std::lock_guard lock(mutex_);
  return events_.has(type);
}

// Another thread may push right after this returns, so the answer can already be out of date.
bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace plat::sdl
