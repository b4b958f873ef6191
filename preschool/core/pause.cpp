#include "preschool/core/pause.h"

#include <algorithm>

#include "preschool/core/engine.h"

namespace pebbrin {

namespace {
// How often the queue is looked at: a close is noticed well within a second.
constexpr std::uint32_t kPassMs = 20;
}  // namespace

bool pause_until(Engine& engine, std::uint32_t deadline) {
  plat::Clock& clock = engine.platform.clock();
  plat::Events& events = engine.platform.events();
  for (;;) {
    if (engine.window.quit_requested) return false;
    if (events.ending() || events.close_pending()) {
      engine.window.quit_requested = true;
      return false;
    }
    const std::uint32_t now = clock.now_ms();
    if (plat::time_reached(now, deadline)) return true;
    clock.sleep_ms(std::min(deadline - now, kPassMs));
  }
}

}  // namespace pebbrin
