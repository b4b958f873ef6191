// Asks the sound server (PulseAudio, or PipeWire speaking its protocol) whether it has an output, before SDL
// is let near it: SDL's PulseAudio driver of this version crashes while starting when the server names no
// default output or input (it copies the missing names), so a server without any output would end every title
// at start.
#pragma once

#include <cstdint>

namespace plat::sdl {

enum class SoundServerAnswer : std::uint8_t {
  NoServer,  // none answers (or its library is missing): SDL will not use one either
  NoOutput,  // it answers and names no default output or input, or answers too late
  Output,    // it names a default output and a default input
};

// Connects to the server the library would (never starting one), waiting at most `timeout_ms`.
SoundServerAnswer ask_sound_server(std::uint32_t timeout_ms);

// Whether SDL may choose its PulseAudio driver, given the driver list asked for (SDL_AUDIODRIVER, a
// comma-separated list; null or empty when none was asked for).
bool sdl_may_choose_pulseaudio(const char* drivers_asked);

}  // namespace plat::sdl
