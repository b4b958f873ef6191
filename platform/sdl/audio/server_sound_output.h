// A sound output straight to the sound server (PulseAudio, or PipeWire speaking its protocol), through
// libpulse in a module of its own (pulse/) loaded the first time a device opens while the server may be used.
// Nothing of the server's state can reach a null pointer there: whether it names an output or not, has one
// suspended or takes one away, the output only opens, fails to open, stops taking sound or is lost. Nor does
// any call wait on the server: the module's own thread talks to it, and a server that does not answer
// (stopped, hanging, a socket nobody reads) is given up after a moment and tried again later, less and less
// often.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sdl/audio/sound_output.h"

namespace plat::sdl {

// What the devices know of the server, without waiting for it.
enum class ServerState : std::uint8_t {
  Answering,     // connected, and it answered all it was asked
  Connecting,    // the first connection is under way: an open now is made once it answers
  NotAnswering,  // it failed to answer (in this run), or a connection after the first is under way
  Absent,        // no server took a connection, and none ever failed to answer: other drivers may play
};

// Every member is inline so that the module and the programs share the interface without sharing code.
class ServerSoundOutput : public SoundOutput {
 public:
  // Where the server stands now. A connection that failed is tried again after a second, then after longer
  // waits, never starting a server; asking starts the first connection.
  virtual ServerState server_state() = 0;
};

// The module's output, or nullptr where the module or libpulse is missing.
std::unique_ptr<ServerSoundOutput> make_server_sound_output();

// The module's entry point, looked up by this name.
inline constexpr const char* kCreateServerSoundOutputSymbol = "titles_create_server_sound_output";
using CreateServerSoundOutputFunction = ServerSoundOutput* (*)();

}  // namespace plat::sdl
