#include "platform/sdl/audio/sdl_audio.h"

#include <SDL.h>

#include <string_view>

#include "platform/sdl/audio/sound_server_probe.h"

namespace plat::sdl {
namespace {

// Long enough for a busy server, short enough that a start with a hung one stays bearable.
constexpr std::uint32_t kServerAnswerMs = 2000;

}  // namespace

bool sdl_output_there() {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::string_view(driver) != "pulseaudio") return true;
    // A server that is not there yet (restarting) would keep an open waiting for it.
    return ask_sound_server(kServerAnswerMs) == SoundServerAnswer::Output;
  }
  // Without a server SDL goes on to its other drivers.
  return !sdl_may_choose_pulseaudio(SDL_GetHint(SDL_HINT_AUDIODRIVER)) ||
         ask_sound_server(kServerAnswerMs) != SoundServerAnswer::NoOutput;
}

bool start_sdl_audio(std::string& why) {
  if (!sdl_output_there()) {
    why = "the sound server has no output";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace plat::sdl
