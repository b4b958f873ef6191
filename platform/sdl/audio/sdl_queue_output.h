// A sound output on SDL's audio drivers (never its PulseAudio driver): an SDL audio queue. It holds SDL's
// audio while its device is open (sdl_audio.h).
#pragma once

#include <SDL.h>

#include "platform/sdl/audio/sound_output.h"

namespace plat::sdl {

class SdlQueueOutput : public SoundOutput {
 public:
  SdlQueueOutput() = default;
  ~SdlQueueOutput() override { close(); }
  SdlQueueOutput(const SdlQueueOutput&) = delete;
  SdlQueueOutput& operator=(const SdlQueueOutput&) = delete;

  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override;
  bool suspended() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace plat::sdl
