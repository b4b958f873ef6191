// A program run as a child process, with what the kernel counted for it alone (wait4).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/run_limits.h"

namespace footprint {

struct ChildRun {
  int exit_code = -1;      // -1 when it did not exit by itself
  double cpu_seconds = 0;  // user + system
  long peak_resident_kib = 0;
  std::string output;  // standard output, when asked for
  // With ChildOptions::idle_window: whether its start-up was seen to end, when (from its start), and the
  // processor time it took over the window that followed.
  bool started = false;
  std::chrono::milliseconds startup{0};
  double window_cpu_seconds = 0;
};

struct ChildOptions {
  std::vector<std::string> environment;  // NAME=value entries added to (or replacing) the test's own
  // Asked to close (SIGINT, as a person closing the window) after this long; otherwise run to its end.
  std::optional<std::chrono::milliseconds> interrupt_after;
  // Asked to close once this answers true (asked every 20 ms).
  std::function<bool()> interrupt_when;
  // Once its start-up is done (a second in which its threads ran or waited to run for less than half a
  // second: a loaded machine's queue counts as work asked for), the processor time over this long is measured
  // and the child asked to close. A child that never settles runs to `limit`.
  std::optional<std::chrono::milliseconds> idle_window;
  std::chrono::seconds limit = testing_titles::kRunRealTimeLimit;  // killed after this long, whatever happens
  bool keep_output = false;
};

ChildRun run_child(const std::vector<std::string>& arguments, const ChildOptions& options);

}  // namespace footprint
