/*
 * Carries a code and a value to an EventTarget, with a weak token that tells Perform whether the
 * target still exists.
 */
#include "classroom/shell/events/event_command.h"

EventCommand::EventCommand(EventTarget* target, std::uint8_t code, std::int16_t value)
    : MMCommand(kName), code(code), value(value) {
  SetTarget(target);
}

void EventCommand::SetTarget(EventTarget* target) {
  target_ = target;
  targetAlive_ = target != nullptr ? target->Liveness() : std::weak_ptr<char>();
}

MMCommand* EventCommand::Clone() const {
  auto* copy = new EventCommand;
  copy->priority = priority;
  copy->code = code;
  copy->value = value;
  // Pointer and token are copied as they are; going through SetTarget would call into a target
  // that may already be destroyed.
  copy->target_ = target_;
  copy->targetAlive_ = targetAlive_;
  return copy;
}

void EventCommand::Perform() {
  if (target_ == nullptr || targetAlive_.expired()) return;
  target_->HandleEvent(code, value);
}
