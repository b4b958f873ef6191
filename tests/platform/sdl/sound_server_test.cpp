// The SDL backend's sound devices under a real sound server (a private PulseAudio, skipped where it is not
// installed): a server without any output must not crash SDL's start, and an output taken away and put back
// is played on again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_wave_out.h"
#include "platform/sdl/sound_server_probe.h"
#include "tests/platform/sdl/private_sound_server.h"

namespace plat::sdl {
namespace {

using plat::testing::PrivateSoundServer;
using plat::testing::tool_there;

class SoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tool_there("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
    if (!tool_there("pactl")) GTEST_SKIP() << "pactl (pulseaudio-utils) is not installed";
    ASSERT_TRUE(server_.start()) << "the private sound server did not start";
    setenv("PULSE_SERVER", server_.address().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("PULSE_SERVER");
  }
  // Lets the device look at its output until `done` holds or `ms` pass.
  template <typename Done>
  bool within(WaveOut& wave, int ms, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      wave.update();
    }
    return true;
  }

  PrivateSoundServer server_;
  std::vector<std::string> told_;
  SoundNotices notices_{[this](const std::string& line) { told_.push_back(line); }};
};

TEST_F(SoundServerTest, AServerWithoutAnOutputLeavesTheDevicePlayingSilently) {
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  EXPECT_TRUE(wave.silent());
  EXPECT_EQ(told_, std::vector<std::string>{
                       "No sound device found (the sound server has no output): playing without sound."});
  const std::vector<std::uint8_t> tenth(2205, 128);
  WaveBuffer buffer{tenth};
  ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
  EXPECT_TRUE(within(wave, 2000, [&] { return buffer.done; })) << "played silently at the format's rate";
}

TEST_F(SoundServerTest, TheServerIsAskedForItsOutput) {
  EXPECT_EQ(ask_sound_server(2000), SoundServerAnswer::NoOutput);
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  EXPECT_EQ(ask_sound_server(2000), SoundServerAnswer::Output);
  server_.stop();
  EXPECT_EQ(ask_sound_server(2000), SoundServerAnswer::NoServer);
}

TEST_F(SoundServerTest, AnOutputTakenAwayAndPutBackIsPlayedOnAgain) {
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_FALSE(wave.silent());
  const std::vector<std::uint8_t> long_sound(22050 * 8, 128);  // eight seconds
  WaveBuffer a{long_sound};
  ASSERT_EQ(wave.write(a), WaveResult::Ok);

  ASSERT_TRUE(server_.pactl("unload-module module-null-sink"));
  EXPECT_TRUE(within(wave, 3000, [&] { return wave.silent(); })) << "the loss was not noticed";
  const std::uint64_t at_loss = wave.position_bytes();
  EXPECT_TRUE(within(wave, 1000, [&] { return wave.position_bytes() > at_loss; }))
      << "the position goes on while there is no output";

  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  EXPECT_TRUE(within(wave, 3000, [&] { return !wave.silent(); })) << "the output back was not taken";
  EXPECT_FALSE(a.done);
  wave.close();
  EXPECT_TRUE(a.done);
  EXPECT_EQ(told_,
            std::vector<std::string>{"The sound output went away: playing without sound until it is back."});
}

}  // namespace
}  // namespace plat::sdl
