// The real clock: milliseconds of a steady clock since the platform was made.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/clock.h"

namespace plat::sdl {

class SteadyClock : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  std::uint32_t now_ms() override;
  void sleep_ms(std::uint32_t ms) override;
  void wait_until(std::uint32_t deadline) override;
  std::uint64_t now_us() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
            .count());
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace plat::sdl
