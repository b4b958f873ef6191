// Which way a sound device takes to the speakers. A sound server is reached through our own client
// (server_sound_output.h) whenever the drivers asked for allow it; SDL's audio is kept for its other drivers
// (ALSA, and the dummy driver of the tests) and never runs its PulseAudio driver: SDL 2.26's reads the
// server's default output and input names without checking them, and they are null while the server has none.
#pragma once

#include <string>
#include <vector>

namespace plat::sdl {

// Whether the sound server may be used, given the drivers asked for (SDL_AUDIODRIVER: a comma-separated list,
// each name matching the first of SDL's `available` drivers it begins, whatever its capitals; null or empty
// when none was asked for).
bool sound_server_allowed(const char* drivers_asked, const std::vector<std::string>& available);

// The list of drivers SDL may try, comma-separated: the ones asked for, in their order, else every available
// one that SDL would choose by itself (not the dummy and disk drivers, which only play when asked for); never
// SDL's PulseAudio driver. Empty when none is left.
std::string sdl_drivers_to_try(const char* drivers_asked, const std::vector<std::string>& available);

}  // namespace plat::sdl
