// The headless backend made from the harness options (used by make_platform).
#pragma once

#include <memory>
#include <string>

#include "platform/harness.h"
#include "platform/headless/headless_platform.h"

namespace plat::headless {

// Reads the script file, sets the end time and the screenshot folder (made if missing), and the fullscreen
// flag. nullptr with `error` set when the script cannot be read or parsed, or the folder cannot be made.
std::unique_ptr<HeadlessPlatform> make_headless_platform(const HarnessOptions& options, std::string& error);

}  // namespace plat::headless
