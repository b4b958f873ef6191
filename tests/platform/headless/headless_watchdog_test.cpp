#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/virtual_clock.h"
#include "platform/headless/watchdog.h"

namespace plat::headless {
namespace {

using namespace std::chrono_literals;

TEST(Watchdog, CancelledInTimeLetsTheRunGoOn) {
  {
    Watchdog dog(200ms, "quick run");
    std::this_thread::sleep_for(20ms);
    dog.cancel();
    std::this_thread::sleep_for(300ms);  // past the limit: a cancelled dog stays quiet
  }
  Watchdog destroyed_early(50ms, "scoped run");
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
