// The headless backend made from the harness options (used by make_platform).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/harness.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"

namespace plat::headless {

// Virtual time a run without --until goes on after the last timed line of its script (or after its start
// without a script) before it is asked to close, so that a run nobody ends still ends.
inline constexpr std::uint32_t kDefaultEndAfterScriptMs = 5 * 60 * 1000;

// The end time of a run without --until: kDefaultEndAfterScriptMs after the script's last timed line (event
// or screenshot; answers and prompt inputs have no time), capped at the latest end --until takes.
std::uint32_t default_end_ms(const Script& script);

// Reads the script file, sets the end time (--until, else the default end, said on stderr when it comes) and
// the screenshot folder (made if missing), and the fullscreen flag. nullptr with `error` set when the script
// cannot be read or parsed, or the folder cannot be made.
std::unique_ptr<HeadlessPlatform> make_headless_platform(const HarnessOptions& options, std::string& error);

}  // namespace plat::headless
