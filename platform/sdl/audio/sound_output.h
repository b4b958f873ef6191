// One opening of the system's sound output, as the wave-out device feeds it: a queue of bytes the output
// takes at its own pace. The sound server's stream (server_sound_output.h) and the SDL audio queue
// (sdl_queue_output.h) are two; tests put a stand-in in their place.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/wave_out.h"

namespace plat::sdl {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Opens the output and starts it playing; false with `why` set when there is none to play on. An output
  // whose server has not answered yet may take the open and start once it answers; the bytes queued meanwhile
  // wait for it.
  virtual bool open(const WaveFormat& format, std::string& why) = 0;
  // True once the opened output went away (unplugged, its server gone); it stays so until closed.
  virtual bool lost() = 0;
  // Why an output lost before it ever started could not start ("" for one that started, or is starting).
  virtual std::string start_failure() { return {}; }
  // True while the opened output is there but takes no sound (suspended while another program has the card).
  virtual bool suspended() = 0;
  // Whether an output is there to open, asked before a try (cheap enough to ask once a second).
  virtual bool output_there() = 0;
  // Appends bytes behind those queued; false when the output refused them.
  virtual bool queue(std::span<const std::uint8_t> bytes) = 0;
  // Bytes queued that the output has not taken yet.
  virtual std::uint64_t waiting() = 0;
  // Drops what is queued.
  virtual void clear() = 0;
  virtual void close() = 0;
};

}  // namespace plat::sdl
