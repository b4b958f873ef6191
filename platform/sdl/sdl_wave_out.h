// The wave-out device on an SDL audio queue. A buffer is done once the device has taken all its bytes from
// the queue. When SDL finds no sound device at all, the device plays silently at the format's rate (and says
// so once on stderr), so that a machine without sound still runs the titles.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/sdl/silent_playback.h"
#include "platform/wave_out.h"

namespace plat::sdl {

class SdlWaveOut : public WaveOut {
 public:
  SdlWaveOut() = default;
  ~SdlWaveOut() override;
  SdlWaveOut(const SdlWaveOut&) = delete;
  SdlWaveOut& operator=(const SdlWaveOut&) = delete;

  WaveResult open(const WaveFormat& format) override;
  bool is_open() const override { return device_ != 0 || silent_; }
  // True while open without a sound device.
  bool silent() const { return silent_; }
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
  std::uint64_t consumed();

  void play_silently(const WaveFormat& format, const std::string& why);

  SDL_AudioDeviceID device_ = 0;
  bool silent_ = false;
  SilentPlayback silent_playback_;
  bool audio_started_ = false;  // this object initialised SDL's audio subsystem
  std::uint64_t queued_total_ = 0;
  std::deque<Pending> pending_;
};

}  // namespace plat::sdl
