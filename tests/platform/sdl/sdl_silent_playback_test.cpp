#include <gtest/gtest.h>

#include "platform/sdl/audio/silent_playback.h"

namespace plat::sdl {
namespace {

// 22050 bytes a second: 22.05 bytes a millisecond.
TEST(SilentPlayback, TakesBytesAtTheRateAndWaitsWhenDry) {
  SilentPlayback play;
  play.start(22050, 1000);
  play.queue(2205, 1000);
  EXPECT_EQ(play.consumed(1000), 0u);
  EXPECT_EQ(play.consumed(1050), 1102u);  // 50 ms, the half byte carried
  EXPECT_EQ(play.consumed(1100), 2205u);
  EXPECT_EQ(play.consumed(5000), 2205u) << "never more than was queued";
  // Dry for four seconds: the next buffer starts when it is queued, not four seconds ahead.
  play.queue(2205, 5000);
  EXPECT_EQ(play.consumed(5000), 2205u);
  EXPECT_EQ(play.consumed(5020), 2205u + 441u);
  play.reset(5020);
  EXPECT_EQ(play.consumed(6000), 0u);
}

}  // namespace
}  // namespace plat::sdl
