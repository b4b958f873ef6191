// Millisecond time. Every read, wait and busy wait of the titles goes through here, so that the headless
// backend can run on virtual time.
#pragma once

#include <cstdint>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps at 2^32. Compare times by unsigned difference.
  virtual std::uint32_t now_ms() = 0;
  virtual void sleep_ms(std::uint32_t ms) = 0;
  // Returns once now_ms() has reached `deadline` (wrap-aware: a deadline up to 2^31 ms ahead). On real time
  // a wait or sleep ends early once the program is ending (Events::ending), so that a signal ends it soon.
  virtual void wait_until(std::uint32_t deadline) = 0;
  // Microseconds on the same time line, for measuring short costs; a clock without finer time counts whole
  // milliseconds. Does not wrap.
  virtual std::uint64_t now_us() { return static_cast<std::uint64_t>(now_ms()) * 1000; }
};

// True when `now` has reached `deadline`, with wrap-around.
inline bool time_reached(std::uint32_t now, std::uint32_t deadline) {
  return static_cast<std::int32_t>(now - deadline) >= 0;
}

}  // namespace plat
