// A wave-out device: PCM buffers queued and played in order, each with a done flag.
#pragma once

#include <cstdint>
#include <span>

namespace plat {

struct WaveFormat {
  std::uint32_t samples_per_second = 22050;
  std::uint16_t bits_per_sample = 8;
  std::uint16_t channels = 1;
  std::uint32_t bytes_per_second() const { return samples_per_second * channels * (bits_per_sample / 8u); }
};

enum class WaveResult : std::uint8_t { Ok, NoDevice, BadFormat, NotOpen, Busy };

// The formats a device plays: PCM at 11025, 22050 or 44100 samples a second, 8 or 16 bits, mono or stereo.
// Every backend refuses the rest with BadFormat, so a run without a window fails where a run with one does.
bool wave_format_playable(const WaveFormat& format);

// A buffer queued on the device. The device copies nothing: `data` must stay valid until `done` is set or the
// device is reset. `done` is set by the device once the buffer has been played (or returned by reset).
struct WaveBuffer {
  std::span<const std::uint8_t> data;
  bool queued = false;
  bool done = false;
};

class WaveOut {
 public:
  virtual ~WaveOut() = default;
  // Opens the device; formats the device cannot play give BadFormat, a missing device NoDevice.
  virtual WaveResult open(const WaveFormat& format) = 0;
  virtual bool is_open() const = 0;
  // Queues a buffer behind those already queued; clears `done` and sets `queued`.
  virtual WaveResult write(WaveBuffer& buffer) = 0;
  // Brings the done flags up to date with what has been played by now.
  virtual void update() = 0;
  // Bytes played since open or the last reset.
  virtual std::uint64_t position_bytes() = 0;
  // Stops at once and marks every queued buffer done.
  virtual void reset() = 0;
  // Resets and closes; the device can be opened again.
  virtual void close() = 0;
};

}  // namespace plat
