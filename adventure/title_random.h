// The title's random numbers and round-robin counters. All arithmetic is unsigned, so that no result can be
// negative however long the program runs.
#pragma once

#include <array>
#include <cstdint>

namespace vorrit {

class TitleRandom {
 public:
  static constexpr int kRoundRobinCounters = 50;
  static constexpr std::uint32_t kRandMax = 0x7FFF;

  void Seed(std::uint32_t seed) { state_ = seed; }
  // The next value of the run-time's generator: 0 to 32767.
  std::uint32_t Rand();
  // ((rand mod 10005) * 53 + now) mod n; 0 when n is 0.
  std::uint32_t RandomNumber(std::uint32_t n, std::uint32_t now_ms);
  // Counter i modulo n, then counts i up; i = -1 zeroes every counter. Counters outside 0-49 answer 0.
  std::uint32_t RoundRobin(std::uint32_t n, int i);
  // Counter i modulo n without counting it up.
  std::uint32_t PeekRoundRobin(std::uint32_t n, int i) const {
    if (i < 0 || i >= kRoundRobinCounters || n == 0) return 0;
    return counters_[static_cast<std::size_t>(i)] % n;
  }

 private:
  std::uint32_t state_ = 1;
  std::array<std::uint32_t, kRoundRobinCounters> counters_{};
};

}  // namespace vorrit
