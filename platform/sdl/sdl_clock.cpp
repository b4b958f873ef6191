#include "platform/sdl/sdl_clock.h"

#include <thread>

namespace plat::sdl {

std::uint32_t SteadyClock::now_ms() {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  return static_cast<std::uint32_t>(elapsed.count());
}

void SteadyClock::sleep_ms(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SteadyClock::wait_until(std::uint32_t deadline) {
  for (;;) {
    const std::uint32_t now = now_ms();
    if (time_reached(now, deadline)) return;
    sleep_ms(deadline - now);
  }
}

}  // namespace plat::sdl
