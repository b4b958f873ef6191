// The SDL backend's sound devices under a real sound server (a private PulseAudio, skipped where it is not
// installed): the server is played on through the titles' own client, never SDL's; a server without any
// output, an output taken away and put back again and again, or one suspended, neither ends a program nor
// holds up its play, and the sound is heard again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "datakit/adventure/midi_writer.h"
#include "datakit/temp_dir.h"
#include "platform/sdl/audio/sdl_wave_out.h"
#include "tests/platform/sdl/private_sound_server.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

using plat::testing::PrivateSoundServer;
using plat::testing::tool_there;

// Three notes, 1.5 s.
const std::vector<datakit::adv::MidiNote> kShortTune{{60, 0, 96}, {64, 96, 96}, {67, 192, 96}};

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

  // A platform playing on the server, which has one output: a null sink called speaker.
  std::unique_ptr<SdlPlatform> platform_on_speaker() {
    EXPECT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
    return make_dummy_platform("pulseaudio");
  }
  // The loudest sample the speaker's monitor hears (distance from silence) while `pump` is called every 10 ms
  // for `ms`.
  template <typename Pump>
  int loudest_heard(int ms, Pump pump) {
    auto recording = std::async(std::launch::async, [&] { return server_.record("speaker", ms); });
    while (recording.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) pump();
    const std::vector<std::uint8_t> heard = recording.get();
    int loudest = 0;
    for (std::uint8_t sample : heard) loudest = std::max(loudest, std::abs(sample - 128));
    return loudest;
  }
  // A square wave of `ms` at 22050 Hz, 8-bit, 64 steps from silence.
  static std::vector<std::uint8_t> tone(int ms) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(22050 * ms / 1000));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i / 25) % 2 != 0 ? 192 : 64;
    return bytes;
  }

  PrivateSoundServer server_;
  std::vector<std::string> told_;
  SoundNotices notices_{[this](const std::string& line) { told_.push_back(line); }};
};

TEST_F(SoundServerTest, AServerWithoutAnOutputLeavesTheDevicePlayingSilently) {
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  // The open is not waited for: the server's answer is heard a moment later.
  EXPECT_TRUE(within(wave, 1000, [&] { return wave.silent(); }));
  EXPECT_EQ(told_, std::vector<std::string>{
                       "No sound device found (the sound server has no output): playing without sound."});
  const std::vector<std::uint8_t> tenth(2205, 128);
  WaveBuffer buffer{tenth};
  ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
  EXPECT_TRUE(within(wave, 2000, [&] { return buffer.done; })) << "played silently at the format's rate";
}

// SDL 2.26's PulseAudio driver reads names the server may not have: the server is played on without it.
TEST_F(SoundServerTest, TheServerIsPlayedOnThroughTheTitlesOwnClient) {
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_FALSE(wave.silent());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio driver was started";
  EXPECT_TRUE(within(wave, 1000, [&] { return server_.playing_streams() == 1; }));
  const auto sound = tone(4000);
  WaveBuffer buffer{sound};
  ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
  pause(wave, 1000);  // a null output wakes slowly from idle
  EXPECT_GT(loudest_heard(1500, [&] { wave.update(); }), 48) << "the speaker heard nothing";
  EXPECT_TRUE(told_.empty()) << ::testing::PrintToString(told_);
  wave.close();
}

// A title closes its device between sounds and opens it again at once, as the preschool title does while it
// starts: each open plays on the server as the first did, with one stream and nothing told.
TEST_F(SoundServerTest, ADeviceClosedAndOpenedAgainAtOncePlaysOnTheServer) {
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  SdlWaveOut wave(notices_);
  const auto sound = tone(3000);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
    EXPECT_FALSE(wave.silent()) << ::testing::PrintToString(told_);
    EXPECT_TRUE(within(wave, 1000, [&] { return server_.playing_streams() == 1; }));
    WaveBuffer buffer{sound};
    ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
    pause(wave, 1000);  // a null output wakes slowly from idle
    EXPECT_GT(loudest_heard(1000, [&] { wave.update(); }), 48) << "the speaker heard nothing";
    wave.close();
  }
  EXPECT_TRUE(told_.empty()) << ::testing::PrintToString(told_);
}

// A person who asks for another driver (SDL_AUDIODRIVER) gets it, and the server is left alone.
TEST_F(SoundServerTest, AnotherDriverAskedForLeavesTheServerAlone) {
  ASSERT_TRUE(server_.pactl("load-module module-null-sink sink_name=speaker"));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlWaveOut wave(notices_);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  EXPECT_FALSE(wave.silent());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's dummy driver was not used";
  EXPECT_EQ(server_.playing_streams(), 0);
  wave.close();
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
  auto platform = platform_on_speaker();
  ASSERT_NE(platform, nullptr);
  datakit::TempDir dir;
  const auto song = dir.write("song.mid", datakit::adv::write_midi(kShortTune));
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
  std::vector<datakit::adv::MidiNote> notes;
  for (int i = 0; i < 8; ++i) notes.push_back({60 + i, i * 96, 96});  // 4 s
  ASSERT_EQ(midi.open(dir.write("long.mid", datakit::adv::write_midi(notes)).string()), MidiResult::Ok);
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  EXPECT_EQ(server_.playing_streams(), 1) << "the music device did not take the output back";
  EXPECT_FALSE(end_within(1000));  // a null output wakes slowly from idle
  EXPECT_GT(loudest_heard(1500, [&] { events.take(kMusicEvents); }), 0) << "the music was not heard";
  EXPECT_TRUE(end_within(4000));
}

// A test process that dies without stopping its server (a crash, an abort) leaves no server running behind
// it.
TEST(PrivateSoundServerTest, EndsWithATestProcessThatDiesWithoutStoppingIt) {
  if (!tool_there("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t test = ::fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    auto* server = new PrivateSoundServer;  // never stopped: the process ends without its destructors
    const pid_t server_pid = server->start() ? server->pid() : -1;
    const std::string line = std::to_string(server_pid) + " " + server->address().substr(5) + "\n";
    if (::write(report[1], line.data(), line.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(report[1]);
  std::string line;
  char c = 0;
  while (::read(report[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(report[0]);
  ::waitpid(test, nullptr, 0);
  const auto space = line.find(' ');
  ASSERT_NE(space, std::string::npos) << "the test process reported nothing";
  const pid_t server_pid = std::stoi(line.substr(0, space));
  std::filesystem::remove_all(std::filesystem::path(line.substr(space + 1)).parent_path());
  ASSERT_GT(server_pid, 0) << "the server did not start";
  // Running until it is gone, or only a zombie its new parent has not reaped.
  auto running = [&] {
    std::ifstream stat("/proc/" + std::to_string(server_pid) + "/stat");
    std::string pid, name, state;
    return stat >> pid >> name >> state && state != "Z";
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool left_running = running();
  if (left_running) ::kill(server_pid, SIGKILL);
  EXPECT_FALSE(left_running) << "the server outlived the test process that started it";
}

// A title busy for a second on its main thread (loading a scene, starting a movie) reads no events meanwhile:
// the music it plays goes on without a break.
TEST_F(SoundServerTest, MusicGoesOnWhileTheTitleIsBusyForASecond) {
  auto platform = platform_on_speaker();
  ASSERT_NE(platform, nullptr);
  datakit::TempDir dir;
  std::vector<datakit::adv::MidiNote> notes;
  for (int i = 0; i < 32; ++i) notes.push_back({60 + i % 12, i * 48, 48});  // 8 s, one note after another
  const auto song = dir.write("song.mid", datakit::adv::write_midi(notes));
  Midi& midi = platform->midi();
  Events& events = platform->events();
  auto read_events_for = [&](int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      events.take(kMusicEvents);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  // A null output wakes slowly from idle: woken first, it takes the music from its start.
  WaveOut& wave = platform->wave_out();
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  const std::vector<std::uint8_t> quiet(22050, 128);
  WaveBuffer waking{quiet};
  ASSERT_EQ(wave.write(waking), WaveResult::Ok);
  pause(wave, 1500);
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok);
  ASSERT_EQ(midi.play(), MidiResult::Ok);

  auto recording = std::async(std::launch::async, [&] { return server_.record("speaker", 4000); });
  read_events_for(1500);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // busy: no events read
  while (recording.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    events.take(kMusicEvents);
  const std::vector<std::uint8_t> heard = recording.get();
  ASSERT_GT(heard.size(), 22050u) << "parec recorded nothing";
  // The longest stretch of silence between the first and the last sound heard.
  std::size_t first = heard.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (std::abs(heard[i] - 128) <= 1) continue;
    first = std::min(first, i);
    last = i;
  }
  ASSERT_LT(first, last) << "the music was not heard";
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t i = first; i <= last; ++i) {
    run = std::abs(heard[i] - 128) <= 1 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_LT(longest * 1000 / 22050, 60u) << "the music broke off while the title was busy";
  midi.close();
  wave.close();
}

// The output taken away for 0.1-0.4 s and back for 0.02-0.2 s, again and again, while a sound and a tune
// play: nothing ends, both keep the clock's pace, and the sound is heard once the output stays.
TEST_F(SoundServerTest, AFlickeringOutputEndsNothingAndIsHeardOnceItStays) {
  auto platform = platform_on_speaker();
  ASSERT_NE(platform, nullptr);
  datakit::TempDir dir;
  std::vector<datakit::adv::MidiNote> notes;
  for (int i = 0; i < 32; ++i) notes.push_back({60 + i % 12, i * 96, 96});  // 16 s
  const auto song = dir.write("song.mid", datakit::adv::write_midi(notes));
  WaveOut& wave = platform->wave_out();
  Midi& midi = platform->midi();
  Events& events = platform->events();
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok);
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);

  std::atomic<bool> flickered{false};
  std::thread flicker([&] {
    std::mt19937 random(123);
    for (int i = 0; i < 12; ++i) {
      server_.pactl("unload-module module-null-sink");
      std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 300));
      server_.pactl("load-module module-null-sink sink_name=speaker");
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 180));
    }
    flickered = true;
  });
  // Sounds of half a second one after another, each written once the one before is done.
  const auto half = tone(500);
  WaveBuffer buffer{half};
  int played = 0;
  bool sdl_audio_up = false;  // SDL's driver is never let near the server, whatever state it is in
  const auto start = std::chrono::steady_clock::now();
  while (!flickered) {
    if (!buffer.queued || buffer.done) {
      ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
      ++played;
    }
    events.take(kMusicEvents);
    wave.update();
    sdl_audio_up = sdl_audio_up || SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  flicker.join();
  EXPECT_FALSE(sdl_audio_up);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(played, static_cast<int>(seconds * 2 * 0.8)) << "the sounds fell behind the clock";
  EXPECT_LE(played, static_cast<int>(seconds * 2) + 2) << "the sounds ran ahead of the clock";
  EXPECT_TRUE(midi.playing()) << "the tune ended before its time";

  // Back for good: within the second the devices take to look, both are heard again.
  const auto long_sound = tone(4000);
  WaveBuffer last{long_sound};
  wave.reset();
  ASSERT_EQ(wave.write(last), WaveResult::Ok);
  auto pump = [&] {
    events.take(kMusicEvents);
    wave.update();
  };
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  while (std::chrono::steady_clock::now() < settle) {
    pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(server_.playing_streams(), 2) << "a device did not take the output back";
  EXPECT_GT(loudest_heard(1500, pump), 48) << "the speaker heard nothing after the flickers";
  wave.close();
  midi.close();
}

// A suspended output (another program has the sound card) takes nothing: sounds and tunes go on at the
// clock's pace without it, and are heard again once it is resumed.
TEST_F(SoundServerTest, ASuspendedOutputDoesNotHoldUpPlay) {
  auto platform = platform_on_speaker();
  ASSERT_NE(platform, nullptr);
  datakit::TempDir dir;
  const auto song = dir.write("song.mid", datakit::adv::write_midi(kShortTune));
  WaveOut& wave = platform->wave_out();
  Midi& midi = platform->midi();
  Events& events = platform->events();
  ASSERT_EQ(wave.open(WaveFormat{}), WaveResult::Ok);
  ASSERT_TRUE(server_.pactl("suspend-sink speaker 1"));

  const auto second = tone(1000);
  WaveBuffer buffer{second};
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok);
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  ASSERT_EQ(wave.write(buffer), WaveResult::Ok);
  const auto start = std::chrono::steady_clock::now();
  double sound_done = 0;
  double music_done = 0;
  while ((sound_done == 0 || music_done == 0) &&
         std::chrono::steady_clock::now() < start + std::chrono::seconds(4)) {
    wave.update();
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (buffer.done && sound_done == 0) sound_done = now;
    if (events.take(kMusicEvents) && music_done == 0) music_done = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(sound_done, 0.9);
  EXPECT_LT(sound_done, 1.4) << "the sound waited for the suspended output";
  EXPECT_GT(music_done, 1.3);
  EXPECT_LT(music_done, 2.0) << "the tune waited for the suspended output";

  ASSERT_TRUE(server_.pactl("suspend-sink speaker 0"));
  const auto long_sound = tone(4000);
  WaveBuffer last{long_sound};
  ASSERT_EQ(wave.write(last), WaveResult::Ok);
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  while (std::chrono::steady_clock::now() < settle) {
    wave.update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(loudest_heard(1500, [&] { wave.update(); }), 48) << "not heard once the output was resumed";
  wave.close();
}

}  // namespace
}  // namespace plat::sdl
