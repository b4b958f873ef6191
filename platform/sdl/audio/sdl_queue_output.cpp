#include "platform/sdl/audio/sdl_queue_output.h"

#include "platform/sdl/audio/sdl_audio.h"
#include "platform/sdl/main_thread.h"

namespace plat::sdl {

bool SdlQueueOutput::open(const WaveFormat& format, std::string& why) {
  return on_main([&] {
    if (!start_sdl_audio(why)) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.samples_per_second);
    want.format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 512;  // small, so that done flags trail the sound by little
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware plays, so a refusal means there is no device.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  });
}

bool SdlQueueOutput::lost() {
  // SDL marks a device whose output went away stopped (and keeps taking its queue at the real pace).
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

bool SdlQueueOutput::suspended() {
  // SDL's drivers do not tell; an output that takes nothing is let go all the same.
  return false;
}

bool SdlQueueOutput::output_there() {
  // SDL's drivers tell only by opening.
  return true;
}

bool SdlQueueOutput::queue(std::span<const std::uint8_t> bytes) {
  return device_ != 0 && SDL_QueueAudio(device_, bytes.data(), static_cast<Uint32>(bytes.size())) == 0;
}

std::uint64_t SdlQueueOutput::waiting() {
  return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0;
}

void SdlQueueOutput::clear() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

void SdlQueueOutput::close() {
  if (device_ == 0) return;
  on_main([&] {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  device_ = 0;
}

}  // namespace plat::sdl
