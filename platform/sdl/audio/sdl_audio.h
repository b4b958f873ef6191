// SDL's audio as the sound devices take it: each device holds a reference on SDL's audio subsystem while it
// has an SDL device open, and lets it go when it closes it, also when the output went away. Once every device
// let go, SDL's audio driver is shut down: its PulseAudio driver of this version crashes on the server's next
// change of an input while the server names no output, so it must not stay up through a loss. Before SDL is
// let near a sound server the server is asked whether it has an output (sound_server_probe.h). Main thread
// only.
#pragma once

#include <string>

namespace plat::sdl {

// Takes a reference on SDL's audio subsystem; false with `why` set when there is nothing to play on (no
// reference is then held).
bool start_sdl_audio(std::string& why);

// Whether an output is there to open: for SDL's PulseAudio driver (running, or the one SDL would choose
// first), the server's answer; for the others, true (opening finds out).
bool sdl_output_there();

}  // namespace plat::sdl
