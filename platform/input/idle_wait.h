// Waiting for input without taking it, for a frame loop whose poll found nothing and that has nothing due
// sooner: the processor is given back until something may have arrived (input, a timer tick, a posted event)
// or `max_ms` have passed.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/input/events.h"

namespace plat {

// What an event source on real time offers; a source on virtual time has no such wait, because its empty
// poll has already let time pass.
class IdleWaiter {
 public:
  virtual ~IdleWaiter() = default;
  virtual void idle(std::uint32_t max_ms) = 0;
};

inline void idle_wait(Events& events, std::uint32_t max_ms) {
  if (auto* waiter = dynamic_cast<IdleWaiter*>(&events)) waiter->idle(max_ms);
}

// For a loop that must see the clock move between passes: on real time it waits for input for up to
// `max_ms`; on virtual time (no waiter) it lets `step_ms` pass.
inline void idle_wait_or_step(Events& events, Clock& clock, std::uint32_t max_ms, std::uint32_t step_ms) {
  if (auto* waiter = dynamic_cast<IdleWaiter*>(&events)) {
    waiter->idle(max_ms);
  } else {
    clock.sleep_ms(step_ms);
  }
}

}  // namespace plat
