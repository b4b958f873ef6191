// Playback with no sound device: queued bytes are taken at the format's rate, as a device would take them,
// and nothing is heard. The titles then keep their timing (done flags, positions) on a machine without sound.
#pragma once

#include <cstdint>

namespace plat::sdl {

class SilentPlayback {
 public:
  // Starts with nothing queued; `bytes_per_second` is the format's rate.
  void start(std::uint32_t bytes_per_second, std::uint64_t now_ms);
  // Queues `bytes` behind what is queued; an empty queue starts playing them now.
  void queue(std::uint64_t bytes, std::uint64_t now_ms);
  // Bytes taken so far (never more than were queued).
  std::uint64_t consumed(std::uint64_t now_ms);
  // Drops what is queued; the count starts again from zero.
  void reset(std::uint64_t now_ms);

 private:
  void catch_up(std::uint64_t now_ms);

  std::uint32_t rate_ = 0;
  std::uint64_t queued_ = 0;
  std::uint64_t consumed_ = 0;
  std::uint64_t last_ms_ = 0;
  std::uint64_t carry_ = 0;  // byte-milliseconds not yet a whole byte
};

}  // namespace plat::sdl
