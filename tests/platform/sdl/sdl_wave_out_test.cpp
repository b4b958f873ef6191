#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

class SdlWaveOutTest : public SdlPlatformTest {
 protected:
  WaveOut& wave() { return platform_->wave_out(); }
  // Polls until `done` holds or two seconds pass.
  template <typename Done>
  bool wait_for(Done done) {
    Clock& clock = platform_->clock();
    const std::uint32_t deadline = clock.now_ms() + 2000;
    while (!done()) {
      if (time_reached(clock.now_ms(), deadline)) return false;
      clock.sleep_ms(5);
      wave().update();
    }
    return true;
  }
};

TEST_F(SdlWaveOutTest, RefusesFormatsItCannotPlay) {
  // The same formats as the headless device refuses.
  const WaveFormat bad[] = {{22050, 12, 1}, {22050, 8, 3}, {0, 8, 1},
                            {22050, 8, 0},  {8000, 8, 1},  {48000, 16, 2}};
  for (const WaveFormat& format : bad) {
    EXPECT_EQ(wave().open(format), WaveResult::BadFormat) << format.bits_per_sample << "/" << format.channels;
    EXPECT_FALSE(wave().is_open());
  }
  WaveBuffer buffer;
  EXPECT_EQ(wave().write(buffer), WaveResult::NotOpen);
  EXPECT_FALSE(buffer.queued);
}

TEST_F(SdlWaveOutTest, PlaysBuffersInOrderAndCountsTheBytes) {
  ASSERT_EQ(wave().open(WaveFormat{}), WaveResult::Ok);
  EXPECT_TRUE(wave().is_open());
  EXPECT_EQ(wave().open(WaveFormat{}), WaveResult::Busy);

  const std::vector<std::uint8_t> first(2205, 128);  // 100 ms each
  const std::vector<std::uint8_t> second(2205, 130);
  WaveBuffer a{first};
  WaveBuffer b{second};
  ASSERT_EQ(wave().write(a), WaveResult::Ok);
  ASSERT_EQ(wave().write(b), WaveResult::Ok);
  EXPECT_TRUE(a.queued);
  EXPECT_FALSE(a.done);

  ASSERT_TRUE(wait_for([&] { return b.done; }));
  EXPECT_TRUE(a.done);
  EXPECT_EQ(wave().position_bytes(), 4410u);
  wave().close();
  EXPECT_FALSE(wave().is_open());
}

TEST_F(SdlWaveOutTest, ResetMarksEveryQueuedBufferDoneAndStartsTheCountAgain) {
  ASSERT_EQ(wave().open(WaveFormat{22050, 16, 2}), WaveResult::Ok);
  const std::vector<std::uint8_t> long_sound(88200 * 5, 0);  // five seconds
  WaveBuffer a{long_sound};
  WaveBuffer b{long_sound};
  ASSERT_EQ(wave().write(a), WaveResult::Ok);
  ASSERT_EQ(wave().write(b), WaveResult::Ok);
  wave().update();
  EXPECT_FALSE(b.done);

  wave().reset();
  EXPECT_TRUE(a.done);
  EXPECT_TRUE(b.done);
  EXPECT_EQ(wave().position_bytes(), 0u);

  // The device plays again after a reset, and can be closed and opened again.
  const std::vector<std::uint8_t> short_sound(882, 0);
  WaveBuffer c{short_sound};
  ASSERT_EQ(wave().write(c), WaveResult::Ok);
  ASSERT_TRUE(wait_for([&] { return c.done; }));
  EXPECT_EQ(wave().position_bytes(), 882u);
  wave().close();
  EXPECT_EQ(wave().open(WaveFormat{}), WaveResult::Ok);
}

TEST_F(SdlWaveOutTest, ABufferStillQueuedCannotBeQueuedAgain) {
  ASSERT_EQ(wave().open(WaveFormat{}), WaveResult::Ok);
  const std::vector<std::uint8_t> sound(2205, 128);
  WaveBuffer buffer{sound};
  ASSERT_EQ(wave().write(buffer), WaveResult::Ok);
  EXPECT_EQ(wave().write(buffer), WaveResult::Busy);
  ASSERT_TRUE(wait_for([&] { return buffer.done; }));
  EXPECT_EQ(wave().position_bytes(), 2205u);
  EXPECT_EQ(wave().write(buffer), WaveResult::Ok);
  ASSERT_TRUE(wait_for([&] { return buffer.done; }));
  EXPECT_EQ(wave().position_bytes(), 4410u);
}

// With no device at all the titles still run: the buffers are played silently at the real rate, and stderr
// says so once. A format no device plays is still refused.
TEST(SdlWaveOutWithoutDevice, PlaysSilentlyAtTheRealRate) {
  auto platform = make_dummy_platform("no-such-driver");
  ASSERT_NE(platform, nullptr);
  WaveOut& wave = platform->wave_out();
  EXPECT_EQ(wave.open(WaveFormat{22050, 8, 3}), WaveResult::BadFormat);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  wave.close();
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("No sound device found"), std::string::npos) << said;
  EXPECT_EQ(said.find("No sound device found"), said.rfind("No sound device found")) << "said once";
  EXPECT_TRUE(wave.is_open());

  // Taken at the rate of the format, not at once: the position never runs ahead of the real time since the
  // write (a loaded machine only makes more time pass), and the buffer is done no sooner than its 100 ms.
  const std::vector<std::uint8_t> tenth(2205, 128);  // 100 ms
  WaveBuffer buffer{tenth};
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
  auto elapsed_ms = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  for (;;) {
    wave.update();
    const std::uint64_t position = wave.position_bytes();
    const bool done = buffer.done;
    const double ms = elapsed_ms();
    EXPECT_LE(static_cast<double>(position), (ms + 5) * 22.05) << "at " << ms << " ms";
    if (done) {
      EXPECT_GE(ms, 95.0);
      break;
    }
    ASSERT_LT(ms, 60000.0) << "the buffer was never played";
    platform->clock().sleep_ms(5);
  }
  EXPECT_EQ(wave.position_bytes(), 2205u);
  wave.close();
  EXPECT_FALSE(wave.is_open());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace plat::sdl
