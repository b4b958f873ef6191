// The real clock: milliseconds of a steady clock since the platform was made.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/clock.h"
#include "platform/sdl/held_repaint.h"
#include "platform/sdl/program_ending.h"

namespace plat::sdl {

class SteadyClock : public Clock {
 public:
  // While the program waits or sleeps, a repaint that `held` keeps back is shown when it is due, and once
  // `ending` says the program is ending every wait ends at once. Either may be null.
  explicit SteadyClock(HeldRepaint* held = nullptr, const ProgramEnding* ending = nullptr)
      : start_(std::chrono::steady_clock::now()), held_(held), ending_(ending) {}
  std::uint32_t now_ms() override;
  void sleep_ms(std::uint32_t ms) override;
  void wait_until(std::uint32_t deadline) override;
  std::uint64_t now_us() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
            .count());
  }

 private:
  void wait_for(std::chrono::steady_clock::time_point until);

  std::chrono::steady_clock::time_point start_;
  HeldRepaint* held_;
  const ProgramEnding* ending_;
};

}  // namespace plat::sdl
