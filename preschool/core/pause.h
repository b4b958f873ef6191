// Pauses that read no input (the start-up logo, the speed reports, a script's pause): a close request
// (Alt+F4, the close button, a termination signal) ends them at once, so that the program ends as soon as at
// any other moment.
#pragma once

#include <cstdint>

namespace pebbrin {

class Engine;

// Waits until the clock reaches `deadline`. A close request, waiting or already taken, ends the wait early:
// the answer is then false and quit is requested (the close itself stays queued for the window).
bool pause_until(Engine& engine, std::uint32_t deadline);

}  // namespace pebbrin
