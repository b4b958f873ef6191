/*
 * Checks that a ticker hands every registered object the elapsed milliseconds, raised to a
 * minimum, and that the time charged for a file read grows with its size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/tasks/mm_ticker.h"

namespace {

class RecordingTickable : public MMTickable {
 public:
  void Tick(std::uint32_t ms) override { ticks.push_back(ms); }
  std::vector<std::uint32_t> ticks;
};

TEST(Ticker, ShortTicksAreRaisedToTheMinimum) {
  MMTicker ticker;
  RecordingTickable first, second;
  ticker.Add(&first);
  ticker.Add(&second);
  ticker.Tick(0);
  ticker.Tick(5);
  ticker.Tick(ticker.frameTickMs);
  // 0 and 5 are both raised to 20, while the frame tick of 250 passes unchanged.
  EXPECT_EQ(first.ticks, (std::vector<std::uint32_t>{20, 20, 250}));
  EXPECT_EQ(second.ticks, first.ticks);
  ticker.Remove(&first);
  ticker.Tick(30);
  EXPECT_EQ(first.ticks.size(), 3u);
  EXPECT_EQ(second.ticks.back(), 30u);
}

TEST(Ticker, ReadTicksCoverTheExpectedReadTime) {
  MMTicker ticker;
  // The estimate is bytes * 1000 / 307200 plus a fixed 500, so 307200 bytes give 1000 + 500 and
  // half as many give 500 + 500.
  EXPECT_EQ(ticker.ReadTickMs(307200), 1500u);
  EXPECT_EQ(ticker.ReadTickMs(0), 500u);
  EXPECT_EQ(ticker.ReadTickMs(153600), 1000u);
  RecordingTickable mixer;
  ticker.Add(&mixer);
  ticker.TickForRead(307200);
  ticker.TickForRead(0);
  EXPECT_EQ(mixer.ticks, (std::vector<std::uint32_t>{1500, 500}));
  // A large read must not wrap the product.
  EXPECT_EQ(ticker.ReadTickMs(0xFFFFFFFFu), 0xFFFFFFFFull * 1000 / 307200 + 500);
}

}  // namespace
