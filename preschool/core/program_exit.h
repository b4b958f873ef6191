// Ending the program from deep inside it. The paths that end the process (a fatal error, running out of
// memory at start-up) throw ProgramExit, which the program's run function catches and turns into its exit
// code. Nothing else in the engine throws.
#pragma once

#include <string_view>

namespace pebbrin {

class Engine;

struct ProgramExit {
  int code = 1;
  // The fatal tear-down is still to run. It runs where the exception is caught, at the top of the stack: a
  // fault can turn up under a stream play, a sound or a verb, whose frames still use what it releases.
  bool tear_down = false;
};

// The fatal end: shows the CD-problem message when asked, followed by `trouble` (the file and what is wrong
// with it) when given, and ends the program with exit code 1 once every frame above the run is left; the
// run then releases what the start-up phase reached holds. Called again while the program is ending (a
// fault met on the way out), it shows nothing.
[[noreturn]] void emergency_exit(Engine& engine, bool show_cd_message, std::string_view trouble = {});

}  // namespace pebbrin
