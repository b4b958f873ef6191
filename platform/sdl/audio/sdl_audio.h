// SDL's audio as the sound devices take it: each device holds a reference on SDL's audio subsystem while it
// has an SDL device open, and lets it go when it closes it, also when the output went away. SDL only ever
// tries the drivers audio_drivers.h leaves it, never its PulseAudio driver. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace plat::sdl {

// Takes a reference on SDL's audio subsystem; false with `why` set when there is nothing to play on (no
// reference is then held).
bool start_sdl_audio(std::string& why);

// SDL's audio drivers, in the order it tries them.
std::vector<std::string> sdl_audio_drivers();

// The drivers the person asked for (SDL_AUDIODRIVER), or null.
const char* audio_drivers_asked();

}  // namespace plat::sdl
