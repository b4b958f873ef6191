// The one argument of the demo builders: the folder to write into. `--help` prints the usage; a missing,
// empty or option-like argument is refused, so that a mistyped option never becomes a folder of that name.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

// Returns the folder, or the exit code the program ends with (0 after --help, 2 on a bad argument line).
inline std::optional<std::string> output_folder_argument(int argc, char** argv, std::string_view program,
                                                         std::string_view what, int& exit_code) {
  const auto usage = [&](std::FILE* out) {
    std::fprintf(out, "usage: %.*s OUTDIR\n%.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(what.size()), what.data());
  };
  const std::string_view first = argc >= 2 && argv[1] != nullptr ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    usage(stdout);
    exit_code = 0;
    return std::nullopt;
  }
  if (argc != 2 || first.empty() || first.front() == '-') {
    if (argc >= 2 && first.empty())
      std::fprintf(stderr, "%.*s: the folder is empty\n", static_cast<int>(program.size()), program.data());
    else if (argc >= 2 && first.front() == '-')
      std::fprintf(stderr, "%.*s: unknown option %s\n", static_cast<int>(program.size()), program.data(),
                   argv[1]);
    usage(stderr);
    exit_code = 2;
    return std::nullopt;
  }
  return std::string(first);
}

}  // namespace demo
