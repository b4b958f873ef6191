/*
 * Blocks until the mouse leaves the spot it held 200 ms after the call, or until the program is
 * ending or a close event is found.
 */
#include "preschool/core/mouse_wait.h"

#include "preschool/core/engine.h"

namespace pebbrin {

void wait_for_mouse_move(Engine& engine) {
  plat::Clock& clock = engine.platform.clock();
  plat::Events& events = engine.platform.events();
  clock.wait_until(clock.now_ms() + 200);
  const plat::Point start = events.mouse_position();
  for (;;) {
    if (events.ending()) return;
    const auto pending = events.peek(plat::kAllEvents);
    if (pending && pending->type == plat::EventType::Close) return;
    if (pending && pending->type == plat::EventType::MouseMove && !(pending->pos == start)) return;
    if (!(events.mouse_position() == start)) return;
    // Yields between polls so that the wait does not keep the processor busy.
    clock.sleep_ms(1);
  }
}

}  // namespace pebbrin
