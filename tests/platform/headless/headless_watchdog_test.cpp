#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/virtual_clock.h"
#include "platform/headless/watchdog.h"

namespace plat::headless {
namespace {

using namespace std::chrono_literals;

// The limits are far longer than the few statements between start and cancel, so that a loaded machine
// cannot make the dog fire; only the wait past the limit takes real time.
TEST(Watchdog, CancelledInTimeLetsTheRunGoOn) {
  {
    Watchdog dog(1s, "quick run");
    dog.cancel();
    std::this_thread::sleep_for(1500ms);  // past the limit: a cancelled dog stays quiet
  }
  { Watchdog destroyed_early(1s, "scoped run"); }
  std::this_thread::sleep_for(1500ms);  // past its limit: a destroyed dog is gone with its thread
  SUCCEED();
}

TEST(WatchdogDeathTest, AbortsAHangWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Watchdog dog(50ms, "stuck title");
        for (;;) std::this_thread::sleep_for(10ms);
      },
      "watchdog: stuck title did not finish within 50 ms");
}

TEST(WatchdogDeathTest, VirtualTimeLimitAbortsARunaway) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  VirtualClock clock(0xFFFFFF00u);
  limit_virtual_time(clock, 1000, "long run");
  clock.sleep_ms(1000);  // exactly at the limit is still fine
  EXPECT_DEATH(clock.sleep_ms(1), "watchdog: long run ran past 1000 ms of virtual time");
}

}  // namespace
}  // namespace plat::headless
