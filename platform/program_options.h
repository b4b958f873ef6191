// One way for every program to read its command line: the harness options, the program's own options (if it
// has any), --help with a usage line, and a named refusal of anything else that looks like an option.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/harness.h"

namespace plat {

struct ProgramInfo {
  std::string_view name;         // the program's name, first word of every message
  std::string_view usage;        // what follows "Usage: " on the help's first line
  std::string_view description;  // a few lines after the usage line
  std::string_view own_help;     // help for the program's own options, printed after the harness options
  // What the --config-dir folder holds for this program, in the harness options' help (harness.h).
  std::string_view config_dir_help = "folder for settings";
  // True for an argument the program reads itself. Without it the program takes no arguments of its own.
  std::function<bool(std::string_view)> is_own_argument;
};

// What the program does next: run with `options`, or end at once with `exit_code`.
struct ProgramStart {
  std::optional<HarnessOptions> options;
  int exit_code = 0;
};

// The exit code of a command line that cannot be used, and of a start that failed.
constexpr int kExitFailure = 1;

// The text --help prints.
std::string program_help(const ProgramInfo& info);

// The argument of `rest` that the program does not take, if any.
std::optional<std::string> first_foreign_argument(const HarnessOptions& options, const ProgramInfo& info);

// Says on stderr "NAME: the --disc folder DIR does not exist" (or "is not a folder", or "cannot be read:" and
// what on its way keeps it out of reach) for each such folder, so that a run whose disc is not found names
// the folder it was given; answers how many there were.
int report_missing_disc_folders(std::string_view program, const HarnessOptions& options);

// Reads the command line. After --help: the help on stdout, exit code 0. After a malformed harness option or
// an argument the program does not take: "NAME: what is wrong (see --help)" on stderr, exit code 1.
ProgramStart read_program_options(int argc, const char* const* argv, const ProgramInfo& info);

}  // namespace plat
