// The wave-out device on an SDL audio queue. A buffer is done once the device has taken all its bytes from
// the queue.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/wave_out.h"

namespace plat::sdl {

class SdlWaveOut : public WaveOut {
 public:
  SdlWaveOut() = default;
  ~SdlWaveOut() override;
  SdlWaveOut(const SdlWaveOut&) = delete;
  SdlWaveOut& operator=(const SdlWaveOut&) = delete;

  WaveResult open(const WaveFormat& format) override;
  bool is_open() const override { return device_ != 0; }
  WaveResult write(WaveBuffer& buffer) override;
  void update() override;
  std::uint64_t position_bytes() override;
  void reset() override;
  void close() override;

 private:
  struct Pending {
    WaveBuffer* buffer;
    std::uint64_t end;  // queued total once this buffer's last byte is in the queue
  };
  // Bytes the device has taken from the queue since open or reset.
  std::uint64_t consumed() const;

  SDL_AudioDeviceID device_ = 0;
  bool audio_started_ = false;  // this object initialised SDL's audio subsystem
  std::uint64_t queued_total_ = 0;
  std::deque<Pending> pending_;
};

}  // namespace plat::sdl
