#include "platform/headless/virtual_clock.h"

#include <utility>

namespace plat::headless {

void VirtualClock::note_idle_read() {
  // A loop that does nothing but look must still see time pass, or it would never end.
  if (++reads_without_activity_ >= kReadsPerIdleMillisecond) advance(1);
}

std::uint32_t VirtualClock::now_ms() {
  note_idle_read();
  return now_;
}

void VirtualClock::wait_until(std::uint32_t deadline) {
  if (!time_reached(now_, deadline)) advance(deadline - now_);
}

void VirtualClock::advance(std::uint32_t ms) {
  // Zero does not count as activity: a loop of sleep_ms(0) and clock reads must still end.
  if (ms == 0) return;
  note_activity();
  now_ += ms;
  elapsed_ += ms;
  // A listener that moves time itself is not told again from inside its own call; the outer loop tells every
  // listener once more with the newest time.
  if (advancing_) {
    advanced_while_telling_ = true;
    return;
  }
  advancing_ = true;
  do {
    advanced_while_telling_ = false;
    // By index and through a copy: a listener may add another one, which can move the vector.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      auto listener = listeners_[i];
      listener(now_);
    }
  } while (advanced_while_telling_);
  advancing_ = false;
}

void VirtualClock::add_listener(std::function<void(std::uint32_t now)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace plat::headless
