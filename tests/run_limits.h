// The one real-time limit of a test's run of a title (in process or as a program): generous enough for a
// loaded two-core machine under the sanitizers, where the slowest runs take a few minutes, so that only a
// hang reaches it; well inside the limit CTest sets on a whole shard, so that the cut run is still named.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/headless/watchdog.h"

namespace testing_titles {

inline constexpr std::chrono::seconds kRunRealTimeLimit{600};

// `what`, and the test it runs in.
inline std::string run_name(std::string_view what) {
  std::string name(what);
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string(" in ") + test->test_suite_name() + "." + test->name();
  return name;
}

// Ends the test process with a message naming the run and its test when the run outlives the limit.
class RunWatchdog {
 public:
  explicit RunWatchdog(std::string_view what, std::chrono::milliseconds limit = kRunRealTimeLimit)
      : watchdog_(limit, run_name(what)) {}

 private:
  plat::headless::Watchdog watchdog_;
};

}  // namespace testing_titles
