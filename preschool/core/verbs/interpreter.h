// The interpreter of the compiled scripts: performs one command verb by verb.
#pragma once

#include <cstdint>

namespace pebbrin {

class command;
class scene;

// Chooses the command's argument block, skips the plays of an interrupted section and everything once the
// program is quitting, dispatches to the verb's handler, then waits for the plays; answers the verb's result.
std::uint16_t perform_verb(scene& current, command& cmd);

}  // namespace pebbrin
