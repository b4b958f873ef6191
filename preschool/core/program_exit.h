// Ending the program from deep inside it. The paths that end the process (a fatal error, running out of
// memory at start-up) release what must be released and then throw ProgramExit, which the program's run
// function catches and turns into its exit code. Nothing else in the engine throws.
#pragma once

#include <string_view>

namespace pebbrin {

class Engine;

struct ProgramExit {
  int code = 1;
};

// The fatal tear-down: shows the CD-problem message when asked, followed by `trouble` (the file and what is
// wrong with it) when given, releases what the start-up phase reached holds, and ends the program with exit
// code 1.
[[noreturn]] void emergency_exit(Engine& engine, bool show_cd_message, std::string_view trouble = {});

}  // namespace pebbrin
