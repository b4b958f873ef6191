// A sound output straight to the sound server (PulseAudio, or PipeWire speaking its protocol), through
// libpulse in a module of its own (pulse/) loaded the first time a device opens while the server may be used.
// Nothing of the server's state can reach a null pointer there: whether it names an output or not, has one
// suspended or takes one away, the output only opens, fails to open, stops taking sound or is lost.
#pragma once

#include <memory>

#include "platform/sdl/audio/sound_output.h"

namespace plat::sdl {

// Every member is inline so that the module and the programs share the interface without sharing code.
class ServerSoundOutput : public SoundOutput {
 public:
  // True while a server answers. A connection that failed is tried again at most once a second, never
  // starting a server; a first connection is waited for a moment.
  virtual bool server_answers() = 0;
};

// The module's output, or nullptr where the module or libpulse is missing.
std::unique_ptr<ServerSoundOutput> make_server_sound_output();

// The module's entry point, looked up by this name.
inline constexpr const char* kCreateServerSoundOutputSymbol = "titles_create_server_sound_output";
using CreateServerSoundOutputFunction = ServerSoundOutput* (*)();

}  // namespace plat::sdl
