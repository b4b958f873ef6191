// The options every program shares, and the choice of backend made from them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat {

struct HarnessOptions {
  bool headless = false;
  bool fullscreen = false;
  bool help = false;
  std::optional<std::string> script;          // --script FILE: timed input for the headless backend
  std::optional<std::string> screenshot_dir;  // --screenshot DIR
  std::optional<std::uint32_t> until_ms;      // --until MS: virtual time at which a headless run ends
  std::optional<std::string> data_dir;        // --data DIR
  std::vector<std::string> discs;             // --disc DIR (repeatable)
  std::optional<std::string> config_dir;      // --config-dir DIR
  std::vector<std::string> rest;              // arguments that are not harness options, in order
};

// Parses the harness options out of argv; anything else lands in `rest`. On a malformed option returns
// nullopt and sets `error`. `-h` asks for the help too unless `short_help` is false (a program with a letter
// option h of its own), when it lands in `rest`.
std::optional<HarnessOptions> parse_harness_options(int argc, const char* const* argv, std::string& error,
                                                    bool short_help = true);

// The --help text for the harness options, naming -h when it asks for the help; a program prints its own
// options after it. `config_dir` is what --config-dir's folder holds for the program (each keeps other
// things there), one line or more, each of at most 58 columns.
std::string harness_help(bool short_help = true, std::string_view config_dir = "folder for settings");

// The options only a headless run follows (--script, --until, --screenshot): a run in a window takes its
// input from the person in front of it and ends when they close it. When any is given without --headless, the
// one-line refusal that names them and --headless; otherwise nullopt.
std::optional<std::string> headless_only_refusal(const HarnessOptions& options);

// True when a display is there (DISPLAY or WAYLAND_DISPLAY set).
bool display_available();

// Makes the backend the options ask for: headless with --headless, SDL2 otherwise. Returns nullptr with
// `error` set when it cannot: a script that does not parse, or no display (or no window) without --headless.
std::unique_ptr<Platform> make_platform(const HarnessOptions& options, std::string& error);

}  // namespace plat
