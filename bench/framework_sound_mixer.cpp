// Mixing sound, which the classroom title does every frame: one to three looping voices summed into 2048-byte
// buffers, about 250 ms at a time, on a device that plays everything at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datakit/framework/sound_file_writer.h"
#include "datakit/temp_dir.h"
#include "framework/sound/sound_channel.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/streams/drives.h"

namespace {

// A device that has played every buffer by the time it is asked.
class InstantWaveOut : public plat::WaveOut {
 public:
  plat::WaveResult open(const plat::WaveFormat&) override {
    open_ = true;
    return plat::WaveResult::Ok;
  }
  bool is_open() const override { return open_; }
  // Only a pointer to the caller's buffer is kept, so the buffer must outlive the next update,
  // reset or close.
  plat::WaveResult write(plat::WaveBuffer& buffer) override {
    buffer.queued = true;
    buffer.done = false;
    queued_.push_back(&buffer);
    bytes_ += buffer.data.size();
    return plat::WaveResult::Ok;
  }
  // Every waiting buffer becomes done in one step, however much sound it holds; reset and close
  // end by the same path.
  void update() override {
    for (plat::WaveBuffer* buffer : queued_) buffer->done = true;
    queued_.clear();
  }
  // Bytes count from the moment they are written, so the position already includes buffers not yet
  // marked done.
  std::uint64_t position_bytes() override { return bytes_; }
  void reset() override { update(); }
  void close() override {
    reset();
    open_ = false;
  }

 private:
  bool open_ = false;
  std::vector<plat::WaveBuffer*> queued_;
  std::uint64_t bytes_ = 0;
};

// Time stands still and waits return at once, so no run is held up by real time.
class StillClock : public plat::Clock {
 public:
  std::uint32_t now_ms() override { return 0; }
  void sleep_ms(std::uint32_t) override {}
  void wait_until(std::uint32_t) override {}
};

void mix_voices(benchmark::State& state) {
  datakit::TempDir folder;
  datakit::SoundFileLayout layout;
  // Three sounds, because voice i plays sound i and the largest argument below is 3.
  for (int i = 0; i < 3; ++i)
    layout.sounds.push_back(datakit::ramp_sound(22050, static_cast<std::uint8_t>(i), 3));
  folder.write("BENCH.SND", datakit::write_sound_file(layout));
  if (!MMMountDrive({"C:\\", folder.path().string(), MMDriveType::Fixed, "BENCH"})) {
    state.SkipWithError("no drive");
    return;
  }
  MMSoundHeap* heap = MMSoundHeap::Open("C:\\", "BENCH.SND", false);
  if (heap == nullptr || !heap->Register()) {
    state.SkipWithError("the sound file does not open");
    return;
  }
  InstantWaveOut device;
  StillClock clock;
  MMTheSoundMixer = new MMSoundMixer(device, clock);
  MMTheSoundMixer->Start();
  std::vector<std::unique_ptr<MMSoundChannel>> channels;
  for (int i = 0; i < state.range(0); ++i) {
    channels.push_back(std::make_unique<MMSoundChannel>("bench"));
    channels.back()->Play(MMSoundHandle(static_cast<std::uint16_t>(i)), 1);
  }
  MMTheSoundMixer->StepChannels();
  for (auto _ : state) MMTheSoundMixer->Commit(250);
  // The rate is taken from bytes handed to the device, so one voice and three voices are compared
  // on the same mixed output.
  state.SetBytesProcessed(static_cast<std::int64_t>(device.position_bytes()));
  // Teardown runs against the set-up: channels go while the mixer still exists, the mixer goes
  // while the local device and clock are alive, then the heap closes before its drive is
  // unmounted.
  channels.clear();
  MMTheSoundMixer->Stop();
  delete MMTheSoundMixer;
  MMTheSoundMixer = nullptr;
  MMSoundHeap::CloseAll();
  MMUnmountAllDrives();
}
BENCHMARK(mix_voices)->ArgName("voices")->Arg(1)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
