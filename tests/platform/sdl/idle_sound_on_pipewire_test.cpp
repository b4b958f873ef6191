// The wave-out device under PipeWire's pulse server (a private one, skipped where PipeWire is not installed
// or does not start): an 8-bit device left open with nothing to play leaves the speaker silent, a sound it
// plays comes and goes around silence, and another program's sound beside it is heard as it was played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "platform/sdl/audio/sdl_wave_out.h"
#include "tests/platform/sdl/private_pipewire.h"

namespace plat::sdl {
namespace {

using plat::testing::at_full_negative_scale;
using plat::testing::fit_sine;
using plat::testing::PrivatePipeWire;

class IdleSoundOnPipeWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = PrivatePipeWire::missing_programs(); !missing.empty())
      GTEST_SKIP() << "PipeWire cannot run here: not installed: " << missing;
    if (!server_.start()) GTEST_SKIP() << "PipeWire cannot run here: it did not start";
    setenv("PULSE_SERVER", server_.address().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("PULSE_SERVER");
  }
  // Lets the device look at its output for `ms`.
  static void pause(WaveOut& wave, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      wave.update();
    }
  }
  // What the speaker plays during the next `ms` while the device is looked at every 10 ms.
  std::vector<std::int16_t> heard(WaveOut& wave, int ms) {
    auto recording = std::async(std::launch::async, [&] { return server_.record(ms); });
    while (recording.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) wave.update();
    return recording.get();
  }

  PrivatePipeWire server_;
  std::vector<std::string> told_;
  SoundNotices notices_{[this](const std::string& line) { told_.push_back(line); }};
};

TEST_F(IdleSoundOnPipeWireTest, AnIdleEightBitDeviceLeavesTheSpeakerSilent) {
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_FALSE(wave.silent()) << ::testing::PrintToString(told_);
  // The server lists the device's stream once it has taken it: waited for, within a bound.
  ASSERT_TRUE(PrivatePipeWire::within(10000, [&] {
    wave.update();
    return server_.streams() > 0;
  })) << "the device has no stream on the server";

  // Open and never played on, then after a short sound (a square wave around silence) has run out.
  std::vector<std::uint8_t> sound(2205);
  for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = (i / 25) % 2 != 0 ? 160 : 96;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "never played on" : "after a sound");
    pause(wave, 300);
    const std::vector<std::int16_t> idle = heard(wave, 1000);
    ASSERT_GT(idle.size(), 11025u) << "the speaker's monitor could not be recorded";
    EXPECT_EQ(at_full_negative_scale(idle), 0u);
    const auto [quietest, loudest] = std::minmax_element(idle.begin(), idle.end());
    EXPECT_GE(*quietest, -256);
    EXPECT_LE(*loudest, 256);
    WaveBuffer buffer{sound};
    ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
    pause(wave, 200);
  }
  wave.close();
}

// The sine is heard as it is heard with no device open (the server's own mixing stays as it is).
TEST_F(IdleSoundOnPipeWireTest, AnotherProgramsSineBesideAnIdleDeviceIsHeardAsPlayed) {
  SdlWaveOut wave(notices_);
  auto sine_heard = [&] {
    const std::size_t before = server_.streams();
    auto playing = std::async(std::launch::async, [&] { return server_.play_sine(440, 16000, 3000); });
    // The sine's stream listed on the server (waited for, within a bound), then under way.
    EXPECT_TRUE(PrivatePipeWire::within(10000, [&] {
      wave.update();
      return server_.streams() > before;
    })) << "pacat's stream never came";
    pause(wave, 300);
    const std::vector<std::int16_t> sine = heard(wave, 1000);
    EXPECT_TRUE(playing.get()) << "pacat could not play";
    EXPECT_GT(sine.size(), 11025u) << "the speaker's monitor could not be recorded";
    return sine;
  };
  const auto alone = fit_sine(sine_heard(), 440);
  ASSERT_GT(alone.amplitude, 8000);

  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_FALSE(wave.silent()) << ::testing::PrintToString(told_);
  pause(wave, 300);
  const std::vector<std::int16_t> beside = sine_heard();
  EXPECT_EQ(at_full_negative_scale(beside), 0u);
  const auto fit = fit_sine(beside, 440);
  EXPECT_NEAR(fit.amplitude, alone.amplitude, alone.amplitude * 0.02);
  EXPECT_NEAR(fit.offset, alone.offset, 64);
  EXPECT_LT(fit.rest, alone.rest + 128) << "something besides the sine was heard";
  wave.close();
}

}  // namespace
}  // namespace plat::sdl
