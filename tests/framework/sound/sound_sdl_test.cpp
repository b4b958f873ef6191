// The mixer on the SDL backend (SDL's dummy audio driver in CI): a sound played on a channel reaches the
// device byte for byte, in real time, and the channel ends once the device has played it.
#include <gtest/gtest.h>

#include "datakit/framework/sound_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/streams/drives.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace {

TEST(SoundSdl, ASoundIsPlayedThroughTheSdlDeviceAndItsChannelEnds) {
  auto platform = plat::sdl::make_dummy_platform();
  ASSERT_NE(platform, nullptr);
  datakit::TempDir disc;
  datakit::SoundFileLayout layout;
  layout.sounds = {datakit::square_sound(6615, 25, 0x50, 0xB0)};  // 300 ms of a 441 Hz tone
  disc.write("TONE.SND", datakit::write_sound_file(layout));
  MMUnmountAllDrives();
  ASSERT_TRUE(MMMountDrive({"D:\\", disc.path().string(), MMDriveType::CdRom, "TSLTGD"}));
  MMSoundHeap* heap = MMSoundHeap::Open("D:\\", "TONE.SND", false);
  ASSERT_NE(heap, nullptr);
  ASSERT_TRUE(heap->Register());
  heap->Preload(0);

  MMTheSoundMixer = new MMSoundMixer(platform->wave_out(), platform->clock());
  MMTheSoundMixer->Start();
  ASSERT_TRUE(MMTheSoundMixer->IsOpen());
  {
    MMSoundChannel channel("tone");
    channel.Play(MMSoundHandle(0), 0);
    plat::Clock& clock = platform->clock();
    const std::uint32_t start = clock.now_ms();
    while (!channel.IsSilent() && clock.now_ms() - start < 3000) {
      MMTheSoundMixer->StepChannels();
      MMTheSoundMixer->Commit(250);
      clock.sleep_ms(10);
    }
    EXPECT_TRUE(channel.IsSilent());
    // Ended once played, not before: the device consumes in real time.
    EXPECT_GE(clock.now_ms() - start, 250u);
    EXPECT_EQ(platform->wave_out().position_bytes(), 6615u);
  }
  MMTheSoundMixer->Stop();
  delete MMTheSoundMixer;
  MMTheSoundMixer = nullptr;
  MMSoundHeap::CloseAll();
  MMUnmountAllDrives();
}

}  // namespace
