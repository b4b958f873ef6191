// Sound tests: a datakit-built sound file on the stand-in disc, its heap registered in slot 0 or 1, and a
// mixer on the headless wave-out device, which plays at the virtual clock's pace and keeps every byte it
// played. A frame is what the frame loop does for sound: step the channels, commit 250 ms, let time pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/framework/data/data_drives_fixture.h"
#include "datakit/framework/sound_file_writer.h"
#include "framework/resources/resource_heap.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_handle.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/tasks/mm_ticker.h"

class SoundTest : public DataDrivesTest {
 protected:
  void TearDown() override {
    StopMixer();
    MMSoundHeap::CloseAll();
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    DataDrivesTest::TearDown();
  }

  // Writes the file as D:\<name> and opens and registers its heap.
  MMSoundHeap* OpenSounds(const datakit::SoundFileLayout& layout, const char* name = "SOUNDS.SND") {
    WriteDisc(name, datakit::write_sound_file(layout));
    MMSoundHeap* heap = MMSoundHeap::Open("D:\\", name, false);
    if (heap != nullptr) {
      EXPECT_TRUE(heap->Register());
    }
    return heap;
  }
  MMSoundHeap* OpenSounds(std::vector<datakit::SoundSpec> sounds, std::uint16_t file_id = 0) {
    datakit::SoundFileLayout layout;
    layout.file_id = file_id;
    layout.sounds = std::move(sounds);
    return OpenSounds(layout);
  }

  // Brings every sound of every heap into memory, as the scene switch does for the sounds a scene uses, so
  // that starting them reads nothing from the file (a read would commit what plays at that moment).
  void PreloadAll() {
    for (std::uint16_t slot = 0; slot < MMSoundHeap::kSlotCount; ++slot) {
      MMSoundHeap* heap = MMSoundHeap::FromId(static_cast<std::uint16_t>(slot << 14));
      if (heap == nullptr) continue;
      for (std::int16_t i = 0; i < heap->ItemCount(); ++i) heap->Preload(i);
    }
  }

  MMSoundMixer& StartMixer() {
    MMTheSoundMixer = new MMSoundMixer(platform().wave_out(), platform().clock());
    MMTheSoundMixer->Start();
    return *MMTheSoundMixer;
  }
  void StopMixer() {
    if (MMTheSoundMixer == nullptr) return;
    MMTheSoundMixer->Stop();
    delete MMTheSoundMixer;
    MMTheSoundMixer = nullptr;
  }

  // One frame's sound work, then `ms` of time.
  void Frame(std::uint32_t ms = 20) {
    MMTheSoundMixer->StepChannels();
    MMTheTicker().Tick(MMTheTicker().frameTickMs);
    platform().virtual_clock().advance(ms);
  }
  void Frames(int count, std::uint32_t ms = 20) {
    for (int i = 0; i < count; ++i) Frame(ms);
  }
  std::uint32_t Now() { return platform().virtual_clock().now_ms(); }
  const std::vector<std::uint8_t>& Played() { return platform().headless_wave_out().played(); }
};

// True once `now` lies after `time` (the channels' test for the end of a sound).
inline bool time_reached_after(std::uint32_t now, std::int32_t time) {
  return static_cast<std::int32_t>(now) - time > 0;
}

inline std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) {
  return std::vector<std::uint8_t>(count, value);
}
