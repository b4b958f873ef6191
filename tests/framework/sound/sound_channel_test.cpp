// Sound channels: queueing, timing without a voice, loops, suspension and the mixer's stop and start, ring
// refills of streamed sounds, silence for what cannot be read.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound_test_support.h"

namespace {

using SoundChannelTest = SoundTest;

TEST_F(SoundChannelTest, ASoundQueuedAndStoppedInOnePassStillStarts) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(2205, 0x44)}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel channel("queue");
  channel.Play(MMSoundHandle(0), 0);
  channel.Stop();
  EXPECT_FALSE(channel.IsSilent());
  Frame();
  EXPECT_EQ(channel.Current().GetId(), 0);
  EXPECT_TRUE(channel.Queued().IsEmpty());
  EXPECT_TRUE(channel.HasVoice());
}

TEST_F(SoundChannelTest, ALoopingSoundNeverEndsByItselfAndStopEndsItAtOnce) {
  const datakit::SoundSpec ramp = datakit::ramp_sound(1001);
  ASSERT_NE(OpenSounds({ramp}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  MMSoundChannel channel("loop");
  channel.Play(MMSoundHandle(0), 1);
  Frames(100);  // two seconds of a sound of 45 ms
  EXPECT_FALSE(channel.IsSilent());
  ASSERT_GE(Played().size(), 40000u);
  for (std::size_t i = 0; i < 40000; ++i) ASSERT_EQ(Played()[i], ramp.samples8[i % 1001]) << "byte " << i;
  channel.Stop();
  EXPECT_TRUE(channel.IsSilent());
  EXPECT_EQ(mixer.VoicesTaken(), 0);
  EXPECT_EQ(MMSoundHeap::FromId(0)->ItemHeap().PinCount(0), 0);
}

TEST_F(SoundChannelTest, ASoundInAnotherFormatIsSilentAndEndsWhenItsDurationHasPassed) {
  ASSERT_NE(OpenSounds({datakit::stereo16_sound(44100)}), nullptr);  // one second at 44100 Hz
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  MMSoundChannel channel("stereo");
  channel.Play(MMSoundHandle(0), 0);
  mixer.StepChannels();
  EXPECT_FALSE(channel.HasVoice());
  EXPECT_EQ(channel.EndTime() - channel.StartTime(), 1000);
  std::uint32_t stepTime = 0;
  std::uint32_t lastBusy = 0;
  while (!channel.IsSilent() && Now() < 5000) {
    platform().virtual_clock().advance(1);
    lastBusy = stepTime;
    stepTime = Now();
    mixer.StepChannels();
  }
  ASSERT_TRUE(channel.IsSilent());
  EXPECT_TRUE(time_reached_after(stepTime, channel.EndTime()));
  EXPECT_FALSE(time_reached_after(lastBusy, channel.EndTime()));
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundChannelTest, SilenceIsTheMidpointFor8BitSoundsAndZeroFor16Bit) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(3, 0x10), datakit::stereo16_sound(1)}), nullptr);
  MMSoundChannel channel("no mixer");  // no mixer: Start only makes the sound current
  struct Case {
    std::uint16_t id;
    std::vector<std::uint8_t> expected;
  };
  for (const Case& c : {Case{0, {0x10, 0x10, 0x10, 0x80, 0x80}}, Case{1, {0, 0, 0, 0, 0, 0}}}) {
    channel.Start(MMSoundHandle(c.id), 0);
    std::vector<std::uint8_t> out(c.expected.size(), 0xAA);
    std::int32_t written = -1;
    EXPECT_EQ(channel.FillBuffer(out.data(), static_cast<std::int32_t>(out.size()), written, 0), 1);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(written, c.id == 0 ? 3 : 4);
    channel.Stop();
  }
}

// Suspension (a movie) and the mixer's stop and start (the application's deactivation) cut what plays; a
// looping sound starts again from its beginning, a one-shot sound ends silently at its end time.
struct InterruptionCase {
  const char* name;
  void (*cut)(MMSoundMixer&);
  void (*resume)(MMSoundMixer&);
};

class SoundInterruption : public SoundTest, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(SoundInterruption, CutsOneShotSoundsAndRestartsLoopingOnes) {
  const datakit::SoundSpec ramp = datakit::ramp_sound(3001, 1);
  ASSERT_NE(OpenSounds({ramp, datakit::constant_sound(22050, 0x80)}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  MMSoundChannel looping("looping");
  MMSoundChannel once("once");
  looping.Play(MMSoundHandle(0), 1);
  once.Play(MMSoundHandle(1), 0);  // adds nothing to the mix: the ramp stays readable
  Frames(5);
  ASSERT_TRUE(once.HasVoice());
  GetParam().cut(mixer);
  EXPECT_FALSE(looping.HasVoice());
  EXPECT_FALSE(once.HasVoice());
  EXPECT_FALSE(mixer.IsOpen());
  platform().virtual_clock().advance(2000);  // past the one-shot sound's end
  const std::size_t before = Played().size();

  GetParam().resume(mixer);
  EXPECT_TRUE(looping.HasVoice());
  EXPECT_FALSE(once.HasVoice());
  Frames(10);
  EXPECT_TRUE(once.IsSilent());
  EXPECT_FALSE(looping.IsSilent());
  ASSERT_GE(Played().size(), before + 4000);
  for (std::size_t i = 0; i < 4000; ++i)
    ASSERT_EQ(Played()[before + i], ramp.samples8[i % 3001]) << "byte " << i << " after the restart";
  looping.Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundInterruption,
    ::testing::Values(InterruptionCase{"suspension", [](MMSoundMixer& m) { m.SuspendAll(); },
                                       [](MMSoundMixer& m) { m.ResumeAll(); }},
                      InterruptionCase{"stop and start", [](MMSoundMixer& m) { m.Stop(); },
                                       [](MMSoundMixer& m) { m.Start(); }}),
    [](const auto& info) { return info.index == 0 ? "Suspension" : "StopAndStart"; });

TEST_F(SoundChannelTest, ASoundStartedWhileSuspendedKeepsItsTimingSilently) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(2205, 0x20)}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  MMSoundChannel channel("suspended");
  mixer.SuspendAll();
  channel.Play(MMSoundHandle(0), 0);
  Frame();
  EXPECT_FALSE(channel.HasVoice());
  EXPECT_EQ(channel.EndTime() - channel.StartTime(), 100);
  Frames(6);
  EXPECT_TRUE(channel.IsSilent());
  mixer.ResumeAll();
  EXPECT_TRUE(Played().empty());
}

// A streamed sound plays through its ring, refilled from the file behind the play position, and ends after
// its last byte, wherever in the ring that falls.
class StreamedSounds : public SoundTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StreamedSounds, PlayEveryByteOnceAndEndAfterTheLast) {
  datakit::SoundSpec sound = datakit::ramp_sound(GetParam(), 3, 7);
  sound.streamed = true;
  ASSERT_NE(OpenSounds({sound}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel channel("stream");
  channel.Play(MMSoundHandle(0), 0);
  Frame();
  EXPECT_EQ(channel.RingSize(), std::min<std::int32_t>(36864, static_cast<std::int32_t>(GetParam())));
  const std::int32_t duration = channel.EndTime() - channel.StartTime();
  std::uint32_t silentAt = 0;
  for (int i = 0; i < 400 && silentAt == 0; ++i) {
    Frame();
    if (channel.IsSilent()) silentAt = Now();
  }
  ASSERT_NE(silentAt, 0u);
  EXPECT_EQ(Played(), sound.samples8);  // no byte lost or repeated, no silence after the end
  // Over once the buffer with the last byte has played: within a buffer and a frame of its duration.
  EXPECT_GE(silentAt, static_cast<std::uint32_t>(duration));
  EXPECT_LE(silentAt, static_cast<std::uint32_t>(duration) + 93 + 40);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, StreamedSounds,
    ::testing::Values(std::size_t{44100},     // 2 s: the tail lands behind the play position
                      std::size_t{66150},     // 3 s
                      std::size_t{36864},     // exactly one ring
                      std::size_t{20000},     // shorter than its ring
                      std::size_t{110250}));  // 5 s: three laps

TEST_F(SoundChannelTest, ALoopingStreamedSoundGoesRoundItsRingWithoutAGap) {
  datakit::SoundSpec sound = datakit::ramp_sound(44100, 1, 3);
  sound.streamed = true;
  ASSERT_NE(OpenSounds({sound}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel channel("stream loop");
  channel.Play(MMSoundHandle(0), 1);
  Frames(250);  // 5 s: the sound two and a half times
  EXPECT_FALSE(channel.IsSilent());
  ASSERT_GE(Played().size(), 100000u);
  for (std::size_t i = 0; i < 100000; ++i) ASSERT_EQ(Played()[i], sound.samples8[i % 44100]) << "byte " << i;
  channel.Stop();
}

TEST_F(SoundChannelTest, AStreamedSoundThatCannotBeReadPlaysSilenceAndEnds) {
  datakit::SoundSpec sound = datakit::ramp_sound(44100);
  sound.streamed = true;
  ASSERT_NE(OpenSounds({sound, datakit::ramp_sound(3000)}), nullptr);
  MMResourceHeap::SetByteBudget(1000);  // neither the streamed head nor the other sound fits
  StartMixer();
  MMSoundChannel streamed("stream");
  MMSoundChannel resident("resident");
  streamed.Play(MMSoundHandle(0), 0);
  resident.Play(MMSoundHandle(1), 0);
  Frame();
  EXPECT_TRUE(streamed.HasVoice());
  EXPECT_FALSE(resident.HasVoice());  // no block to play from: silent by its duration
  Frames(120);
  EXPECT_TRUE(streamed.IsSilent());
  EXPECT_TRUE(resident.IsSilent());
  ASSERT_FALSE(Played().empty());
  EXPECT_EQ(std::count(Played().begin(), Played().end(), 0x80), static_cast<std::ptrdiff_t>(Played().size()));
}

TEST_F(SoundChannelTest, DestroyingAPlayingChannelGivesItsVoiceBack) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(22050, 0x90)}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  {
    MMSoundChannel channel("short-lived");
    channel.Play(MMSoundHandle(0), 1);
    Frame();
    EXPECT_EQ(mixer.VoicesTaken(), 1);
  }
  EXPECT_EQ(mixer.VoicesTaken(), 0);
  EXPECT_EQ(MMSoundHeap::FromId(0)->ItemHeap().PinCount(0), 0);
  Frames(3);
}

}  // namespace
