// The engine's pseudo-random numbers: one generator, seeded once from the clock at start-up (tests seed it
// fixed).
#pragma once

#include <cstdint>
#include <random>

namespace pebbrin {

class Random {
 public:
  void seed(std::uint32_t value) { generator_.seed(value); }
  // 0..n-1; 0 when n is 0 or negative.
  int number(int n);

 private:
  std::minstd_rand generator_{1};
};

}  // namespace pebbrin
