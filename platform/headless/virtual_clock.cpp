#include "platform/headless/virtual_clock.h"

#include <utility>

namespace plat::headless {

std::uint32_t VirtualClock::now_ms() {
  // A loop that does nothing but read the clock must still see time pass, or it would never end.
  if (++reads_without_activity_ >= kReadsPerIdleMillisecond) {
    advance(1);
  }
  return now_;
}

void VirtualClock::wait_until(std::uint32_t deadline) {
  if (!time_reached(now_, deadline)) {
    advance(deadline - now_);
  }
  note_activity();
}

void VirtualClock::advance(std::uint32_t ms) {
  note_activity();
  now_ += ms;
  // A listener that moves time itself must not be told again from inside its own call; the outer loop hands
  // the later listeners the newest time.
  if (advancing_) {
    return;
  }
  advancing_ = true;
  // By index and through a copy: a listener may add another one while it is being told, which can move the
  // vector.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    auto listener = listeners_[i];
    listener(now_);
  }
  advancing_ = false;
}

void VirtualClock::add_listener(std::function<void(std::uint32_t now)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace plat::headless
