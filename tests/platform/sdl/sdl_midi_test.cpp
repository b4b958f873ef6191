// The SDL backend's music device on SDL's dummy audio driver: a track renders into its own wave-out device,
// announces its end, and stops and closes on request. The dummy driver has room for one device only, so there
// the music device finds none while the wave-out device is open: the track then plays on unheard, and still
// ends in its time.
#include <gtest/gtest.h>

#include "datakit/adventure/midi_writer.h"
#include "datakit/temp_dir.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace plat::sdl {
namespace {

class SdlMidiTest : public SdlPlatformTest {
 protected:
  // Polls until `done` holds or three seconds pass.
  template <typename Done>
  bool wait_for(Done done) {
    Clock& clock = platform_->clock();
    const std::uint32_t deadline = clock.now_ms() + 3000;
    while (!done()) {
      if (time_reached(clock.now_ms(), deadline)) return false;
      clock.sleep_ms(10);
    }
    return true;
  }
  datakit::TempDir dir_;
};

TEST_F(SdlMidiTest, ATrackPlaysAndAnnouncesItsEnd) {
  datakit::adv::MidiOptions quick;
  quick.tempo = 100000;  // four notes in 0.4 s
  const auto song = dir_.write(
      "song.mid", datakit::adv::write_midi({{60, 0, 96}, {64, 96, 96}, {67, 192, 96}, {72, 288, 96}}, quick));
  Midi& midi = platform_->midi();
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok) << SDL_GetError();
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  EXPECT_TRUE(midi.playing());
  ASSERT_TRUE(wait_for([&] { return !midi.playing(); }));
  const auto done = platform_->events().take(kMusicEvents);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->type, EventType::MusicDone);

  // Played again, then stopped before its end: no end is announced.
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  midi.stop();
  EXPECT_FALSE(midi.playing());
  midi.close();
  EXPECT_EQ(midi.play(), MidiResult::NotOpen);
  EXPECT_EQ(midi.open(dir_.file("missing.mid").string()), MidiResult::NotFound);
}

TEST_F(SdlMidiTest, WithNoAudioDeviceLeftTheTrackPlaysOnUnheardAndEnds) {
  ASSERT_EQ(platform_->wave_out().open(WaveFormat{}), WaveResult::Ok);
  const auto song = dir_.write("song.mid", datakit::adv::write_midi({{60, 0, 96}}));  // half a second
  Midi& midi = platform_->midi();
  ASSERT_EQ(midi.open(song.string()), MidiResult::Ok);
  Clock& clock = platform_->clock();
  const std::uint32_t started = clock.now_ms();
  ASSERT_EQ(midi.play(), MidiResult::Ok);
  ASSERT_TRUE(wait_for([&] { return !midi.playing(); }));
  EXPECT_GE(clock.now_ms() - started, 450u) << "the track ended before its time";
  const auto done = platform_->events().take(kMusicEvents);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->type, EventType::MusicDone);
  platform_->wave_out().close();
}

}  // namespace
}  // namespace plat::sdl
