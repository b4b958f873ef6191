// The preschool title's stream file reader, from any bytes: the stream is opened and pumped to its end (or
// its first bad chunk) without the time checks; it never buffers more than the file holds, and a stream that
// fails is killed. Then the stream is played from the start as the title plays it, its sound going to a
// device that plays at once: every answer is one of play's, each new picture is there, and an error leaves the
// stream killed. The first picture is also taken as a still's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/clock.h"
#include "platform/wave_out.h"
#include "preschool/runtime/sound/wave_output.h"
#include "preschool/runtime/streams/stream_handle.h"

namespace {

class StillClock : public plat::Clock {
 public:
  std::uint32_t now_ms() override { return now_; }
  void sleep_ms(std::uint32_t ms) override { now_ += ms; }
  void wait_until(std::uint32_t deadline) override { now_ = deadline; }

 private:
  std::uint32_t now_ = 1000;
};

// Plays every buffer the moment it is queued.
class InstantWaveOut : public plat::WaveOut {
 public:
  plat::WaveResult open(const plat::WaveFormat& format) override {
    if (!plat::wave_format_playable(format)) return plat::WaveResult::BadFormat;
    open_ = true;
    return plat::WaveResult::Ok;
  }
  bool is_open() const override { return open_; }
  plat::WaveResult write(plat::WaveBuffer& buffer) override {
    if (!open_) return plat::WaveResult::NotOpen;
    buffer.queued = true;
    buffer.done = true;
    played_ += buffer.data.size();
    return plat::WaveResult::Ok;
  }
  void update() override {}
  std::uint64_t position_bytes() override { return played_; }
  void reset() override { played_ = 0; }
  void close() override { open_ = false; }

 private:
  bool open_ = false;
  std::uint64_t played_ = 0;
};

// Plays the stream to its end as the title does, a step every 10 ms of its clock.
void play_stream(const pebbrin::stream_services& services, StillClock& clock) {
  pebbrin::STREAM_HANDLE stream(services, 3);
  if (!stream.open_stream("FUZZ.WF", 65536)) return;
  for (int step = 0; step < 20000; ++step) {
    const int result = stream.play(false);
    FUZZ_CHECK(result == pebbrin::kPlayNothing || result == pebbrin::kPlayStreamEnded ||
               result == pebbrin::kPlayNewPicture || result == pebbrin::kPlayServed ||
               result == pebbrin::kPlayBusy || result == pebbrin::kPlayError);
    if (result == pebbrin::kPlayNewPicture) FUZZ_CHECK(stream.stream_frame_picture().picture != nullptr);
    if (result == pebbrin::kPlayError) FUZZ_CHECK(stream.state() == pebbrin::kStreamKilled);
    if (result == pebbrin::kPlayStreamEnded || result == pebbrin::kPlayError) return;
    clock.sleep_ms(10);
  }
  stream.kill_stream(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StillClock clock;
  pebbrin::stream_services services;
  services.clock = &clock;
  const std::vector<std::uint8_t> bytes(data, data + size);
  services.open = [&](const std::string&) { return std::make_unique<pebbrin::memory_stream_source>(bytes); };
  int messages = 0;
  services.show_message = [&](const std::string&) { ++messages; };
  pebbrin::STREAM_HANDLE stream(services, 1);
  if (!stream.open_stream("FUZZ.WF", 65536)) {
    FUZZ_CHECK(stream.state() == pebbrin::kStreamKilled);
    return 0;
  }
  for (int pass = 0; pass < 100000; ++pass) {
    const int result = stream.pump_stream(-1);
    FUZZ_CHECK(stream.buffered_bytes() <= size);
    if (result == pebbrin::kPumpFailed) {
      FUZZ_CHECK(stream.state() == pebbrin::kStreamKilled || stream.exhausted());
      break;
    }
    if (result != pebbrin::kPumpRead) break;
  }
  while (stream.merge_stream_sounds()) {
  }
  {
    InstantWaveOut device;
    device.open({22050, 8, 1});
    pebbrin::wave_output sound(device, clock);
    pebbrin::stream_services playing = services;
    playing.sound = &sound;
    play_stream(playing, clock);
  }
  // The same bytes read for a still: the first picture, whatever comes before it.
  pebbrin::STREAM_HANDLE still(services, 2);
  if (still.open_stream("FUZZ.WF", 65536)) {
    if (const auto first = still.stream_first_picture()) FUZZ_CHECK(first->picture != nullptr);
    still.kill_stream(false);
  }
  return 0;
}
