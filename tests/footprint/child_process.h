// A program run as a child process, with what the kernel counted for it alone (wait4).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace footprint {

struct ChildRun {
  int exit_code = -1;         // -1 when it did not exit by itself
  double cpu_seconds = 0;     // user + system
  long peak_resident_kib = 0;
  std::string output;         // standard output, when asked for
};

struct ChildOptions {
  std::vector<std::string> environment;  // NAME=value entries added to (or replacing) the test's own
  // Asked to close (SIGINT, as a person closing the window) after this long; otherwise run to its end.
  std::optional<std::chrono::milliseconds> interrupt_after;
  std::chrono::seconds limit{240};  // killed after this long, whatever happens
  bool keep_output = false;
};

ChildRun run_child(const std::vector<std::string>& arguments, const ChildOptions& options);

}  // namespace footprint
