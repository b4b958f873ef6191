/*
 * Turns a command line into options to run with or an exit code, printing the help or the refusal
 * itself. The harness parser goes first; what it leaves in `rest` is then put to the program's own
 * test, and a refusal from either ends in the same message and exit code. The check of the disc
 * folders stands apart: it reports and counts, and the caller decides what follows.
 */
#include "platform/program_options.h"

#include <cstdio>
#include <filesystem>

#include "platform/files/way_walk.h"

namespace plat {

namespace {

// -h is the help's short form unless the program reads it itself (a letter option h).
bool short_help(const ProgramInfo& info) {
  // The parser and the help text both get this answer, so the help offers -h only where the parser
  // takes it.
  return !info.is_own_argument || !info.is_own_argument("-h");
}

}  // namespace

std::string program_help(const ProgramInfo& info) {
  std::string text = "Usage: " + std::string(info.usage) + "\n";
  if (!info.description.empty()) text += std::string(info.description) + "\n";
  text += '\n';
  text += harness_help(short_help(info), info.config_dir_help);
  if (!info.own_help.empty()) {
    text += '\n';
    text += info.own_help;
  }
  return text;
}

std::optional<std::string> first_foreign_argument(const HarnessOptions& options, const ProgramInfo& info) {
  for (const std::string& argument : options.rest) {
    // The function is tested first because calling an empty std::function throws; without one, the
    // first argument left over is foreign.
    if (!info.is_own_argument || !info.is_own_argument(argument)) return argument;
  }
  return std::nullopt;
}

int report_missing_disc_folders(std::string_view program, const HarnessOptions& options) {
  int missing = 0;
  for (const std::string& folder : options.discs) {
    std::error_code error;
    // The overload with an error code does not throw; a failed lookup gives a status that is no
    // directory and goes on to the reports below.
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) continue;
    // A folder out of reach on its way is there: what keeps it away is named, not a folder missing.
    if (const WayEnd way = way_trouble(folder); way.trouble == WayTrouble::ClosedFolder ||
                                                way.trouble == WayTrouble::ForeignLink ||
                                                way.trouble == WayTrouble::LinkLoop) {
      const std::string_view why = describe(way.trouble);
      std::fprintf(stderr, "%.*s: the --disc folder %s cannot be read: %s: %.*s\n",
                   static_cast<int>(program.size()), program.data(), folder.c_str(), way.at.c_str(),
                   static_cast<int>(why.size()), why.data());
      ++missing;
      continue;
    }
    const char* what = std::filesystem::exists(status) ? "is not a folder" : "does not exist";
    std::fprintf(stderr, "%.*s: the --disc folder %s %s\n", static_cast<int>(program.size()), program.data(),
                 folder.c_str(), what);
    ++missing;
  }
  return missing;
}

ProgramStart read_program_options(int argc, const char* const* argv, const ProgramInfo& info) {
  const std::string name(info.name);
  std::string error;
  std::optional<HarnessOptions> options = parse_harness_options(argc, argv, error, short_help(info));
  // Help is answered before foreign arguments are looked for, so --help beside an unknown argument
  // still prints the help and exits with 0.
  if (options && options->help) {
    std::fputs(program_help(info).c_str(), stdout);
    return {std::nullopt, 0};
  }
  if (options) {
    if (const auto foreign = first_foreign_argument(*options, info)) {
      // "-x" becomes "unknown option '-x'", while "x" or an empty argument is called unexpected.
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
