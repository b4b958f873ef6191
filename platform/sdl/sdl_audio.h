// Starting SDL's audio for a device, and asking whether an output is there to open: both ask the sound server
// first where SDL's PulseAudio driver would meet it (sound_server_probe.h). Main thread only.
#pragma once

#include <string>

namespace plat::sdl {

// Takes a reference on SDL's audio subsystem; false with `why` set when there is nothing to play on (the
// subsystem then stays down).
bool start_sdl_audio(std::string& why);

// Whether an output is there to open on SDL's audio as started: for its PulseAudio driver, the server's
// answer; for the others, true (opening finds out).
bool sdl_output_there();

}  // namespace plat::sdl
