// The mixer: clamped sums of up to three voices into 2048-byte buffers, about 250 ms kept queued, a fourth
// voice that advances unheard, a full voice table, and sounds of no bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound_test_support.h"

namespace {

struct MixCase {
  std::vector<std::uint8_t> levels;  // one long constant sound per level, all started together
  std::uint8_t mixed;
};

class SoundMixing : public SoundTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(SoundMixing, VoicesSumWithClamping) {
  const MixCase& c = GetParam();
  std::vector<datakit::SoundSpec> sounds;
  for (std::uint8_t level : c.levels) sounds.push_back(datakit::constant_sound(22050, level));
  ASSERT_NE(OpenSounds(sounds), nullptr);
  PreloadAll();
  StartMixer();
  std::vector<std::unique_ptr<MMSoundChannel>> channels;
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    channels.push_back(std::make_unique<MMSoundChannel>("mix"));
    channels.back()->Play(MMSoundHandle(static_cast<std::uint16_t>(i)), 0);
  }
  Frames(10);  // 200 ms
  ASSERT_GE(Played().size(), 4400u);
  const std::vector<std::uint8_t> head(Played().begin(), Played().begin() + 4400);
  EXPECT_EQ(head, Bytes(4400, c.mixed));
  for (auto& channel : channels) channel->Stop();
}

INSTANTIATE_TEST_SUITE_P(Table, SoundMixing,
                         ::testing::Values(MixCase{{0x33}, 0x33},                // one voice is copied
                                           MixCase{{0x80, 0x80}, 0x80},          // silence and silence
                                           MixCase{{0xC0, 0x50}, 0x90},          // a + b - 128
                                           MixCase{{0xFF, 0xFF}, 0xFF},          // clamped high
                                           MixCase{{0x00, 0x00}, 0x00},          // clamped low
                                           MixCase{{0x80, 0x80, 0x80}, 0x80},    // a + b + c - 256
                                           MixCase{{0xA0, 0x90, 0x70}, 0xA0},    // 160 + 144 + 112 - 256
                                           MixCase{{0xF0, 0xF0, 0xF0}, 0xFF},    // clamped high
                                           MixCase{{0x10, 0x10, 0x10}, 0x00}));  // clamped low

using SoundMixerTest = SoundTest;

TEST_F(SoundMixerTest, CommitKeepsAbout250MillisecondsQueuedInWholeBuffers) {
  ASSERT_NE(OpenSounds({datakit::ramp_sound(22050)}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  EXPECT_EQ(mixer.BufferSize(), 2048u);
  MMSoundChannel channel("commit");
  channel.Play(MMSoundHandle(0), 0);
  mixer.StepChannels();
  EXPECT_EQ(mixer.QueuedMilliseconds(), 0);
  mixer.Commit(250);  // ceil(5512.5 / 2048) = 3 buffers
  EXPECT_EQ(mixer.QueuedMilliseconds(), 3 * 2048 * 1000 / 22050);
  // The buffer being played does not count as ahead: a second commit adds one behind the three.
  mixer.Commit(250);
  EXPECT_EQ(mixer.QueuedMilliseconds(), 4 * 2048 * 1000 / 22050);

  // 100 ms later the first buffer has played and is reclaimed; one more goes behind the other three.
  platform().virtual_clock().advance(100);
  EXPECT_EQ(mixer.QueuedMilliseconds(), 3 * 2048 * 1000 / 22050);
  mixer.Commit(250);
  EXPECT_EQ(mixer.QueuedMilliseconds(), 4 * 2048 * 1000 / 22050);

  // The output is the sound itself, byte for byte.
  platform().virtual_clock().advance(300);
  const auto& played = Played();
  ASSERT_GE(played.size(), 8192u);
  for (std::size_t i = 0; i < 8192; ++i) ASSERT_EQ(played[i], static_cast<std::uint8_t>(i)) << "byte " << i;
  channel.Stop();
}

TEST_F(SoundMixerTest, AFourthVoiceIsNotHeardButAdvancesAndEndsOnTime) {
  // The oldest voice is the one left out: the three started after it are mixed.
  ASSERT_NE(OpenSounds({datakit::constant_sound(4410, 0x00), datakit::constant_sound(22050, 0x90)}), nullptr);
  PreloadAll();
  StartMixer();
  MMSoundChannel quiet("quiet");
  MMSoundChannel a("a"), b("b"), c("c");
  quiet.Play(MMSoundHandle(0), 0);
  for (MMSoundChannel* channel : {&a, &b, &c}) channel->Play(MMSoundHandle(1), 0);
  // It ends inside the third buffer (bytes 4096-6143), so when that buffer has played: about 279 ms.
  std::uint32_t silentAt = 0;
  for (int i = 0; i < 30 && silentAt == 0; ++i) {
    Frame(10);
    if (quiet.IsSilent()) silentAt = Now();
  }
  EXPECT_GE(silentAt, 279u);
  EXPECT_LE(silentAt, 300u);
  ASSERT_GE(Played().size(), 6144u);
  const std::vector<std::uint8_t> head(Played().begin(), Played().begin() + 6144);
  EXPECT_EQ(head, Bytes(6144, 0xB0));  // 3 x 0x90 - 256; the silent fourth would have pulled it down
  for (MMSoundChannel* channel : {&a, &b, &c}) channel->Stop();
}

TEST_F(SoundMixerTest, WithEveryVoiceTakenANewSoundPlaysSilentlyForItsDuration) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(22050, 0x81), datakit::constant_sound(2205, 0xFF)}), nullptr);
  PreloadAll();
  MMSoundMixer& mixer = StartMixer();
  std::vector<std::unique_ptr<MMSoundChannel>> busy;
  for (int i = 0; i < MMSoundMixer::kVoiceCount; ++i) {
    busy.push_back(std::make_unique<MMSoundChannel>("busy"));
    busy.back()->Play(MMSoundHandle(0), 1);
  }
  MMSoundChannel late("late");
  late.Play(MMSoundHandle(1), 0);
  Frame();
  EXPECT_EQ(mixer.VoicesTaken(), MMSoundMixer::kVoiceCount);
  EXPECT_FALSE(late.HasVoice());
  EXPECT_FALSE(late.IsSilent());
  EXPECT_EQ(late.EndTime() - late.StartTime(), 100);
  while (!time_reached_after(Now(), late.EndTime())) Frame(5);
  Frame(0);
  EXPECT_TRUE(late.IsSilent());
  // Three of the looping voices are heard (3 x 0x81 - 256 = 0x83), never the late sound.
  EXPECT_EQ(std::count(Played().begin(), Played().end(), 0xFF), 0);
  EXPECT_EQ(Played().front(), 0x83);
  for (auto& channel : busy) channel->Stop();
  EXPECT_EQ(mixer.VoicesTaken(), 0);
}

TEST_F(SoundMixerTest, ASoundOfNoBytesGetsNoVoiceAndEndsAtOnce) {
  datakit::SoundSpec empty;  // no samples at all
  ASSERT_NE(OpenSounds({empty, datakit::constant_sound(2205, 0x40)}), nullptr);
  MMSoundMixer& mixer = StartMixer();
  MMSoundChannel channel("empty");
  MMSoundChannel looping("empty loop");
  channel.Play(MMSoundHandle(0), 0);
  looping.Play(MMSoundHandle(0), 1);
  Frame(1);
  EXPECT_FALSE(channel.HasVoice());
  EXPECT_FALSE(looping.HasVoice());
  EXPECT_EQ(channel.EndTime(), channel.StartTime());
  Frame(1);
  EXPECT_TRUE(channel.IsSilent());
  EXPECT_TRUE(Played().empty());

  // A sound after it on the same channel plays normally, and the mixer's commits end.
  channel.Play(MMSoundHandle(1), 0);
  Frames(20);
  EXPECT_TRUE(channel.IsSilent());
  EXPECT_EQ(std::vector<std::uint8_t>(Played().begin(), Played().end()), Bytes(2205, 0x40));
  EXPECT_EQ(mixer.VoicesTaken(), 0);
  looping.Stop();
}

TEST_F(SoundMixerTest, WithoutADeviceEverySoundPlaysSilentlyByItsDuration) {
  ASSERT_NE(OpenSounds({datakit::constant_sound(2205, 0x40)}), nullptr);
  platform().headless_wave_out().set_fail_open(true);
  MMSoundMixer& mixer = StartMixer();
  EXPECT_FALSE(mixer.IsOpen());
  EXPECT_TRUE(mixer.IsRunning());
  MMSoundChannel channel("no device");
  channel.Play(MMSoundHandle(0), 0);
  Frame(1);
  EXPECT_FALSE(channel.HasVoice());
  EXPECT_FALSE(channel.IsSilent());
  Frames(12, 10);
  EXPECT_TRUE(channel.IsSilent());
  EXPECT_TRUE(Played().empty());
}

}  // namespace
