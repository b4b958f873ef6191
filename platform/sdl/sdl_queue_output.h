// The sound output of the SDL backend's wave-out device: an SDL audio queue. SDL's audio starts with the
// first open (sdl_audio.h) and stops with this object.
#pragma once

#include <SDL.h>

#include "platform/sdl/sound_output.h"

namespace plat::sdl {

class SdlQueueOutput : public SoundOutput {
 public:
  SdlQueueOutput() = default;
  ~SdlQueueOutput() override;
  SdlQueueOutput(const SdlQueueOutput&) = delete;
  SdlQueueOutput& operator=(const SdlQueueOutput&) = delete;

  bool open(const WaveFormat& format, std::string& why) override;
  bool lost() override;
  bool output_there() override;
  bool queue(std::span<const std::uint8_t> bytes) override;
  std::uint64_t waiting() override;
  void clear() override;
  void close() override;

 private:
  SDL_AudioDeviceID device_ = 0;
  bool audio_started_ = false;  // this object holds a reference on SDL's audio subsystem
};

}  // namespace plat::sdl
