#include "platform/program_options.h"

#include <cstdio>

namespace plat {

std::string program_help(const ProgramInfo& info) {
  std::string text = "Usage: " + std::string(info.usage) + "\n";
  if (!info.description.empty()) text += std::string(info.description) + "\n";
  text += '\n';
  text += harness_help();
  if (!info.own_help.empty()) {
    text += '\n';
    text += info.own_help;
  }
  return text;
}

std::optional<std::string> first_foreign_argument(const HarnessOptions& options, const ProgramInfo& info) {
  for (const std::string& argument : options.rest) {
    if (!info.is_own_argument || !info.is_own_argument(argument)) return argument;
  }
  return std::nullopt;
}

ProgramStart read_program_options(int argc, const char* const* argv, const ProgramInfo& info) {
  const std::string name(info.name);
  std::string error;
  std::optional<HarnessOptions> options = parse_harness_options(argc, argv, error);
  if (options && options->help) {
    std::fputs(program_help(info).c_str(), stdout);
    return {std::nullopt, 0};
  }
  if (options) {
    if (const auto foreign = first_foreign_argument(*options, info)) {
      const bool looks_like_option = !foreign->empty() && (*foreign)[0] == '-';
      error = (looks_like_option ? "unknown option '" : "unexpected argument '") + *foreign + "'";
      options.reset();
    }
  }
  if (!options) {
    std::fprintf(stderr, "%s: %s (see --help)\n", name.c_str(), error.c_str());
    return {std::nullopt, kExitFailure};
  }
  return {std::move(options), 0};
}

}  // namespace plat
