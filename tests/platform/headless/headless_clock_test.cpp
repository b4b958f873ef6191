#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/virtual_clock.h"

namespace plat::headless {
namespace {

TEST(VirtualClock, LoopThatOnlyReadsTheClockEnds) {
  VirtualClock clock(1000);
  const std::uint32_t deadline = clock.now_ms() + 50;
  long reads = 0;
  while (!time_reached(clock.now_ms(), deadline)) {
    ++reads;
    ASSERT_LT(reads, 1'000'000) << "the clock never moved";
  }
  // One millisecond per kReadsPerIdleMillisecond reads, no more.
  EXPECT_GE(reads, 49L * VirtualClock::kReadsPerIdleMillisecond);
}

TEST(VirtualClock, ReadsBetweenActivityDoNotMoveTime) {
  VirtualClock clock(0);
  for (int frame = 0; frame < 1000; ++frame) {
    for (int i = 0; i < VirtualClock::kReadsPerIdleMillisecond - 1; ++i) clock.now_ms();
    clock.note_activity();
  }
  EXPECT_EQ(clock.now_ms(), 0u);
}

TEST(VirtualClock, ElapsedTimeKeepsCountingPastTheWrap) {
  VirtualClock clock(0xFFFFFFF0u);
  clock.sleep_ms(0x20);
  EXPECT_EQ(clock.now_ms(), 0x10u);
  EXPECT_EQ(clock.elapsed_ms(), 0x20u);
  clock.advance(0xFFFFFFFFu);
  EXPECT_EQ(clock.elapsed_ms(), 0x20u + 0xFFFFFFFFull);
}

TEST(VirtualClock, SleepZeroDoesNotStopIdleReadsFromMovingTime) {
  VirtualClock clock(0);
  int rounds = 0;
  while (clock.now_ms() < 3) {
    clock.sleep_ms(0);
    ASSERT_LT(++rounds, 100000);
  }
}

struct WaitCase {
  const char* name;
  std::uint32_t start;
  std::uint32_t deadline;
  std::uint32_t expected;
};

class WaitUntil : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitUntil, JumpsToTheDeadlineOrStays) {
  const WaitCase& c = GetParam();
  VirtualClock clock(c.start);
  clock.wait_until(c.deadline);
  EXPECT_EQ(clock.now_ms(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitUntil,
    ::testing::Values(WaitCase{"ahead", 100, 350, 350}, WaitCase{"reached", 100, 100, 100},
                      WaitCase{"passed", 500, 100, 500},
                      WaitCase{"across_the_wrap", 0xFFFFFF00u, 0x00000010u, 0x00000010u},
                      WaitCase{"passed_across_the_wrap", 0x00000010u, 0xFFFFFF00u, 0x00000010u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualClock, ListenersHearEveryAdvanceInOrder) {
  VirtualClock clock(10);
  std::vector<std::pair<int, std::uint32_t>> heard;
  clock.add_listener([&](std::uint32_t now) { heard.push_back({1, now}); });
  clock.add_listener([&](std::uint32_t now) { heard.push_back({2, now}); });
  clock.sleep_ms(5);
  clock.wait_until(40);
  const std::vector<std::pair<int, std::uint32_t>> expected = {{1, 15}, {2, 15}, {1, 40}, {2, 40}};
  EXPECT_EQ(heard, expected);
}

TEST(VirtualClock, ListenerThatAdvancesIsNotReentered) {
  VirtualClock clock(0);
  int depth = 0;
  int max_depth = 0;
  std::vector<std::uint32_t> seen_by_second;
  clock.add_listener([&](std::uint32_t now) {
    ++depth;
    max_depth = std::max(max_depth, depth);
    if (now == 10) clock.advance(3);  // e.g. a device catching up
    --depth;
  });
  clock.add_listener([&](std::uint32_t now) { seen_by_second.push_back(now); });
  clock.advance(10);
  EXPECT_EQ(max_depth, 1);
  EXPECT_EQ(clock.now_ms(), 13u);
  // The second listener is told the newest time, and the first hears of its own move once more.
  ASSERT_FALSE(seen_by_second.empty());
  EXPECT_EQ(seen_by_second.back(), 13u);
}

TEST(VirtualClock, ListenerMayAddAnother) {
  VirtualClock clock(0);
  int late_calls = 0;
  bool added = false;
  clock.add_listener([&](std::uint32_t) {
    if (!added) {
      added = true;
      clock.add_listener([&](std::uint32_t) { ++late_calls; });
    }
  });
  for (int i = 0; i < 20; ++i) clock.advance(1);
  EXPECT_GE(late_calls, 19);
}

}  // namespace
}  // namespace plat::headless
