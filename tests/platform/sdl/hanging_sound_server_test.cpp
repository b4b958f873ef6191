// The SDL backend's sound device under a sound server that hangs: a private PulseAudio stopped with SIGSTOP
// while a sound plays, and a socket that takes connections and never answers. No call of the device waits on
// the server, the sounds keep the clock's pace unheard, and once the stopped server goes on it holds one
// stream of the device's, which is heard again. Skipped where pulseaudio is not installed.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/audio/sdl_wave_out.h"
#include "tests/platform/sdl/private_sound_server.h"
#include "tests/platform/sdl/silent_sound_socket.h"

namespace plat::sdl {
namespace {

using plat::testing::PrivateSoundServer;
using plat::testing::SilentSoundSocket;
using plat::testing::tool_there;
using Clock = std::chrono::steady_clock;

// Longer than any call on the device takes on a busy machine under the sanitizers, and far shorter than a
// call that waits on the server (it gives the server a second before it gives up).
constexpr double kLongestCallMs = 250;

std::vector<std::uint8_t> tone(int ms) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(22050 * ms / 1000));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i / 25) % 2 != 0 ? 192 : 64;
  return bytes;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Plays sounds of half a second one after another, each written once the one before is done, as a title's
// mixer does; keeps the longest call on the device and the number of sounds played.
class Player {
 public:
  explicit Player(WaveOut& wave) : wave_(wave), sound_(tone(500)), buffer_{sound_} {}

  // Plays on for `ms`.
  void play_for(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Plays on until `done` holds or `ms` pass; whether it held.
  template <typename Done>
  bool play_until(int ms, Done done) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (Clock::now() > end) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  void start_counting() {
    played_ = 0;
    longest_ms_ = 0;
    counting_since_ = Clock::now();
  }
  int played() const { return played_; }
  double longest_ms() const { return longest_ms_; }
  double seconds_counted() const { return ms_since(counting_since_) / 1000; }

 private:
  void step() {
    const auto start = Clock::now();
    if (!buffer_.queued || buffer_.done) {
      EXPECT_EQ(wave_.write(buffer_), WaveResult::Ok);
      ++played_;
    }
    wave_.update();
    longest_ms_ = std::max(longest_ms_, ms_since(start));
  }

  WaveOut& wave_;
  std::vector<std::uint8_t> sound_;
  WaveBuffer buffer_;
  int played_ = 0;
  double longest_ms_ = 0;
  Clock::time_point counting_since_ = Clock::now();
};

class HangingSoundServerTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "pulseaudio", 1); }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("PULSE_SERVER");
  }
  std::vector<std::string> told_;
  SoundNotices notices_{[this](const std::string& line) { told_.push_back(line); }};
};

TEST_F(HangingSoundServerTest, AStoppedServerHoldsUpNoCallAndHasOneStreamOnceItGoesOn) {
  if (!tool_there("pulseaudio") || !tool_there("pactl") || !tool_there("parec"))
    GTEST_SKIP() << "pulseaudio, pactl or parec is not installed";
  PrivateSoundServer server;
  ASSERT_TRUE(server.start()) << "the private sound server did not start";
  setenv("PULSE_SERVER", server.address().c_str(), 1);
  ASSERT_TRUE(server.pactl("load-module module-null-sink sink_name=speaker"));
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  Player player(wave);
  ASSERT_TRUE(player.play_until(2000, [&] { return server.playing_streams() == 1; }));
  player.play_for(500);

  ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
  player.start_counting();
  player.play_for(6000);
  const double seconds = player.seconds_counted();
  EXPECT_LT(player.longest_ms(), kLongestCallMs) << "a call waited on the stopped server";
  EXPECT_GE(player.played(), static_cast<int>(seconds * 2 * 0.8)) << "the sounds fell behind the clock";
  EXPECT_LE(player.played(), static_cast<int>(seconds * 2) + 2) << "the sounds ran ahead of the clock";
  EXPECT_TRUE(wave.silent());

  ASSERT_EQ(::kill(server.pid(), SIGCONT), 0);
  player.start_counting();
  // Back within the longest wait between two tries, and nothing asked while it was stopped left behind.
  EXPECT_TRUE(player.play_until(8000, [&] { return !wave.silent(); })) << "the server going on was not heard";
  player.play_for(1500);
  EXPECT_EQ(server.playing_streams(), 1) << "streams were left on the server";
  EXPECT_LT(player.longest_ms(), kLongestCallMs);
  auto recording = std::async(std::launch::async, [&] { return server.record("speaker", 1500); });
  while (recording.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) player.play_for(10);
  const std::vector<std::uint8_t> heard = recording.get();
  int loudest = 0;
  for (std::uint8_t sample : heard) loudest = std::max(loudest, std::abs(sample - 128));
  EXPECT_GT(loudest, 48) << "the sounds were not heard once the server went on";
  EXPECT_EQ(told_,
            std::vector<std::string>{
                "The sound output does not take the sound: playing without sound until it does."})
      << "told once";
  wave.close();
}

TEST_F(HangingSoundServerTest, ASocketThatNeverAnswersHoldsUpNoCall) {
  SilentSoundSocket socket;
  ASSERT_TRUE(socket.listening());
  setenv("PULSE_SERVER", socket.address().c_str(), 1);
  SdlWaveOut wave(notices_);
  const auto opening = Clock::now();
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  EXPECT_LT(ms_since(opening), kLongestCallMs) << "the open waited on the socket";
  Player player(wave);
  player.start_counting();
  player.play_for(5000);
  const double seconds = player.seconds_counted();
  EXPECT_LT(player.longest_ms(), kLongestCallMs) << "a call waited on the socket";
  EXPECT_GE(player.played(), static_cast<int>(seconds * 2 * 0.8)) << "the sounds fell behind the clock";
  EXPECT_LE(player.played(), static_cast<int>(seconds * 2) + 2) << "the sounds ran ahead of the clock";
  EXPECT_TRUE(wave.silent());
  EXPECT_EQ(told_, std::vector<std::string>{
                       "No sound device found (the sound server does not answer): playing without sound."});
  wave.close();
}

}  // namespace
}  // namespace plat::sdl
