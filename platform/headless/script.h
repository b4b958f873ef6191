// The headless input script: one timed line per event (see platform/README.md for the format).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/input/events.h"

namespace plat::headless {

struct ScriptEvent {
  std::uint32_t time_ms = 0;
  Event event;
};

struct ScriptShot {
  std::uint32_t time_ms = 0;
  std::string name;  // a plain file name without extension; never a path
};

struct Script {
  std::vector<ScriptEvent> events;                 // in the order of the lines
  std::vector<Answer> answers;                     // message box answers, in order
  std::vector<std::optional<std::string>> inputs;  // text prompt answers, nullopt = cancelled
  std::vector<ScriptShot> shots;
};

// nullopt with `error` naming the line when a line does not parse.
std::optional<Script> parse_script(std::string_view text, std::string& error);

}  // namespace plat::headless
