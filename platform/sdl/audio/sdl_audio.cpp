/*
 * Narrows SDL to the drivers left to try, then starts its audio subsystem with them.
 */
#include "platform/sdl/audio/sdl_audio.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/audio/audio_drivers.h"

namespace plat::sdl {

std::vector<std::string> sdl_audio_drivers() {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) drivers.emplace_back(SDL_GetAudioDriver(i));
  return drivers;
}

const char* audio_drivers_asked() {
  // The variable itself: the hint below stands in for it inside SDL.
  return std::getenv("SDL_AUDIODRIVER");
}

bool start_sdl_audio(std::string& why) {
  const std::string drivers = sdl_drivers_to_try(audio_drivers_asked(), sdl_audio_drivers());
  if (drivers.empty()) {
    why = "no sound server answers";
    return false;
  }
  // Has to come before the init, which reads the hint; override priority makes it win over the
  // environment variable.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // The caller now owes one SDL_QuitSubSystem for this reference.
  return true;
}

}  // namespace plat::sdl
