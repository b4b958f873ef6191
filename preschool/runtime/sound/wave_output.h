// The one sound device of the title and what plays on it: the sound chunks of streams in two alternating
// stream slots, and sound effects, which play alone in a third slot or are mixed into the stream sound.
//
// The device copies a slot's bytes when the slot is written, so an effect is mixed into stream sound that has
// not yet been written: into each new stream slot from its start. An effect playing alone is taken back from
// the device (by its byte position) when stream sound or a second effect must join it, and written again
// mixed. Every wait here is a busy loop that runs `wait_pass` (the display keeps ticking), polling the
// device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/wave_out.h"
#include "preschool/runtime/sound/wave_data.h"

namespace pebbrin {

// Play flag: the wait loop does not wait for this sound.
inline constexpr std::uint16_t kNotAwaited = 0x1000;
// Bytes the device plays per millisecond (22050 a second, taken as 22).
inline constexpr std::uint32_t kBytesPerMs = 22;

class wave_output {
 public:
  wave_output(plat::WaveOut& device, plat::Clock& clock);
  wave_output(const wave_output&) = delete;
  wave_output& operator=(const wave_output&) = delete;
  ~wave_output();

  // One pass of every busy wait; by default it lets one millisecond pass.
  std::function<void()> wait_pass;

  // Stream sound. A stream is known by a non-zero id.
  // Queues the chunk behind the stream sound already queued: waits for a free stream slot, mixes in what is
  // left of a running effect, and writes the slot once the device is within 1000 bytes of the queued end.
  void play_sound_chunk(std::uint32_t stream, std::vector<std::uint8_t> pcm);
  // True while a stream slot holds sound of that stream not yet played (any stream for 0).
  bool stream_sound_queued(std::uint32_t stream = 0);
  // Forgets the stream as the owner of its slots (its sound plays out).
  void release_stream(std::uint32_t stream);
  // Brings the slots up to date and moves a running effect on; answers 1 while an effect still runs.
  int service_slots();

  // Effects. `block` stays alive while its effect runs (see effect_source).
  void play_wave_block(std::shared_ptr<const sound_block> block, std::uint16_t flags);
  bool effect_running() const { return effect_.active; }
  const sound_block* effect_source() const { return effect_.source.get(); }
  // True when no awaited effect is still sounding.
  bool streams_done();
  // Stops all sound at once; a running effect is finished.
  void stop_audio();

  std::uint64_t stream_bytes_written() const { return stream_bytes_written_; }
  // Bytes of every stream slot written since the device last started from silence.
  std::uint64_t queued_end() const { return written_; }

 private:
  struct slot {
    std::vector<std::uint8_t> data;
    plat::WaveBuffer buffer;
    std::uint32_t owner = 0;
    std::uint64_t base = 0;  // the device position at which the slot starts
  };
  struct effect {
    std::vector<std::uint8_t> record;  // the effect's bytes, later effects mixed in
    std::size_t handed = 0;            // bytes of the record already written to the device
    bool alone = false;                // slot 2 plays it
    std::size_t alone_start = 0;       // the record offset slot 2 starts at
    std::uint64_t alone_base = 0;      // the device position where slot 2 starts
    int last_slot = -1;                // the slot that holds its last written part
    std::shared_ptr<const sound_block> source;
    bool active = false;
  };

  bool busy(int index);
  void wait_once();
  void write_slot(int index);
  void play_effect_alone();
  // Takes an effect playing alone back from the device: what it has not played becomes unwritten again.
  void take_back_alone_effect();
  void mix_effect_into(slot& target, int index);
  // Takes the queued stream sound back from the device and writes it again with the effect mixed in.
  void remix_queued_stream_sound();
  void mix_into_record(std::span<const std::uint8_t> bytes);
  void finish_effect();

  plat::WaveOut& device_;
  plat::Clock& clock_;
  std::array<slot, 3> slots_;
  int playing_ = -1;  // the stream slot written last, -1 none
  effect effect_;
  std::optional<std::uint32_t> sound_end_;
  std::uint64_t written_ = 0;  // bytes written since the last reset (the device counts from there)
  std::uint64_t stream_bytes_written_ = 0;
};

}  // namespace pebbrin
