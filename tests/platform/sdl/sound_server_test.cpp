// The SDL backend's sound devices under a real sound server (a private PulseAudio, skipped where it is not
// installed): a server without any output must not crash SDL's start, and an output taken away and put back
// is played on again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "datakit/adventure/midi_writer.h"
#include "datakit/temp_dir.h"
#include "platform/sdl/audio/sdl_wave_out.h"
#include "platform/sdl/audio/sound_server_probe.h"
#include "tests/platform/sdl/private_sound_server.h"
#include "tests/platform/sdl/sdl_test_support.h"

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
  // Lets the device look at its output for `ms`.
  static void pause(WaveOut& wave, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      wave.update();
    }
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

// SDL's PulseAudio driver crashes on the server's next change of an input while the server names no output: a
// device that lost its output lets SDL's audio go, so that the driver is down until an output is back.
TEST_F(SoundServerTest, AnInputChangingWhileNoOutputIsThereEndsNothing) {
  ASSERT_TRUE(server_.pactl("load-module module-null-source source_name=microphone"));
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_FALSE(wave.silent());
  ASSERT_TRUE(server_.pactl("unload-module module-null-sink"));
  EXPECT_TRUE(within(wave, 3000, [&] { return wave.silent(); })) << "the loss was not noticed";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio is still up with no output";
  ASSERT_TRUE(server_.pactl("set-source-volume microphone 50%"));
  ASSERT_TRUE(server_.pactl("set-source-volume microphone 80%"));
  pause(wave, 300);  // time for the server's news to reach SDL
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  EXPECT_TRUE(within(wave, 3000, [&] { return !wave.silent(); })) << "the output back was not taken";
}

// The music device plays a track on unheard while there is no output, so that its end is announced in its
// time, and is heard again once an output is back.
TEST_F(SoundServerTest, MusicPlaysOnUnheardAndIsHeardAgain) {
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  auto platform = make_dummy_platform("pulseaudio");
  ASSERT_NE(platform, nullptr);
  datakit::TempDir dir;
  const auto song =
      dir.write("song.mid", datakit::adv::write_midi({{60, 0, 96}, {64, 96, 96}, {67, 192, 96}}));
  Midi& midi = platform->midi();
  Events& events = platform->events();
  // Reads events until the music's end arrives or `ms` pass.
  auto end_within = [&](int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (events.take(kMusicEvents)) return true;
      platform->clock().sleep_ms(10);
    }
    return false;
  };
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok);
  ASSERT_EQ(midi.play(), MidiResult::Ok);  // 1.5 s
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(server_.pactl("unload-module module-null-sink"));
  ASSERT_TRUE(end_within(4000)) << "the track never ended";
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_GT(took, 1.3) << "the end came before the track's time";
  EXPECT_EQ(server_.playing_streams(), 0);

  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  EXPECT_FALSE(end_within(1500));
  EXPECT_EQ(server_.playing_streams(), 1) << "the music device did not take the output back";
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  EXPECT_TRUE(end_within(4000));
}

}  // namespace
}  // namespace plat::sdl
