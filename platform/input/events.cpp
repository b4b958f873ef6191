/*
 * Sorts event types into the class masks used for filtered reads, and builds the default bulk
 * reads from the virtual peek() and take(). A source that offers those single-event reads thus
 * gets the bulk ones without code of its own.
 */
#include "platform/input/events.h"

#include "platform/clock.h"

namespace plat {

EventClass class_of(EventType type) {
  switch (type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
      return kMouseEvents;
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::Char:
      return kKeyEvents;
    case EventType::Activate:
    case EventType::Deactivate:
    case EventType::Close:
    case EventType::ActivateRequest:
    case EventType::Expose:
      return kWindowEvents;
    case EventType::Timer:
      return kTimerEvents;
    case EventType::MusicDone:
      return kMusicEvents;
  }
  // Reached only by a value that is no named EventType, since each of those returns above.
  return kWindowEvents;
}

std::uint8_t button_bit(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return kLeftHeld;
    case MouseButton::Right:
      return kRightHeld;
    case MouseButton::Middle:
      return kMiddleHeld;
    case MouseButton::None:
      break;
  }
  return 0;
}

std::vector<Event> Events::take_all(std::uint32_t classes) {
  std::vector<Event> taken;
  while (std::optional<Event> event = take(classes)) taken.push_back(*event);
  return taken;
}

std::vector<Event> Events::take_made_before(std::uint32_t classes, std::uint32_t time) {
  std::vector<Event> taken;
  // Peeking first leaves the event that ends the loop in the queue: with times 10, 20 and 30 and
  // `time` 20, only the first is taken.
  for (std::optional<Event> event = peek(classes); event && !time_reached(event->time_ms, time);
       event = peek(classes))
    taken.push_back(*take(classes));
  return taken;
}

Event shutdown_event(std::uint32_t now_ms) {
  Event close;
  close.type = EventType::Close;
  close.time_ms = now_ms;
  close.shutdown = true;
  return close;
}

}  // namespace plat
