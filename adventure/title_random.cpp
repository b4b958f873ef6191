/*
 * Steps a linear congruential generator for random numbers and keeps separate counters for choices
 * made in turn.
 */
#include "adventure/title_random.h"

namespace vorrit {

std::uint32_t TitleRandom::Rand() {
  state_ = state_ * 214013u + 2531011u;
  return (state_ >> 16) & kRandMax;
}

std::uint32_t TitleRandom::RandomNumber(std::uint32_t n, std::uint32_t now_ms) {
  if (n == 0) return 0;
  return ((Rand() % 10005u) * 53u + now_ms) % n;
}

std::uint32_t TitleRandom::RoundRobin(std::uint32_t n, int i) {
  if (i == -1) {
    counters_.fill(0);
    return 0;
  }
  if (i < 0 || i >= kRoundRobinCounters || n == 0) return 0;
  // The counter itself runs on: n = 3 answers 0, 1, 2, 0.
  return counters_[static_cast<std::size_t>(i)]++ % n;
}

}  // namespace vorrit
