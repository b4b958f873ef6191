#include "platform/sdl/sdl_clock.h"

#include <algorithm>
#include <thread>

namespace plat::sdl {
namespace {

// A signal wakes no sleep (it is restarted): a wait looks this often whether the program is ending.
constexpr auto kLongestNap = std::chrono::milliseconds(50);

}  // namespace

std::uint32_t SteadyClock::now_ms() {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  return static_cast<std::uint32_t>(elapsed.count());
}

void SteadyClock::sleep_ms(std::uint32_t ms) {
  wait_for(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
}

void SteadyClock::wait_until(std::uint32_t deadline) {
  const std::uint32_t now = now_ms();
  // now_ms() counts whole milliseconds passed, so waiting the difference from here always reaches it.
  const std::uint32_t ahead = time_reached(now, deadline) ? 0 : deadline - now;
  wait_for(std::chrono::steady_clock::now() + std::chrono::milliseconds(ahead));
}

void SteadyClock::wait_for(std::chrono::steady_clock::time_point until) {
  for (;;) {
    // The program is ending: what it waits for would only hold up its end.
    if (ending_ != nullptr && ending_->ending()) return;
    std::chrono::steady_clock::duration nap = kLongestNap;
    // A frame drawn just before the wait must not stay off the screen for all of it.
    if (held_ != nullptr) {
      if (const auto due = held_->show_held_repaint_when_due())
        nap = std::min<std::chrono::steady_clock::duration>(
            nap, std::chrono::milliseconds(std::max<std::uint32_t>(*due, 1)));
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return;
    std::this_thread::sleep_for(std::min(nap, until - now));
  }
}

}  // namespace plat::sdl
