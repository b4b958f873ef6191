/*
 * Deals the values of a range in shuffled order, and picks single numbers through the framework's
 * generator. The constructors seed TitleRandom from the clock, Reset sets the count and calls
 * Shuffle, and Next walks the permutation, shuffling again when it runs out. Sequences share one
 * generator state, so making a new one also reseeds the draws of those already there.
 */
#include "classroom/shell/random/random_sequence.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/mm_application.h"
#include "framework/util/mm_random.h"

namespace {
std::uint32_t titleRandomState = 1;

int ClampCount(int n) {
  return std::clamp(n, 0, RandomSequence::kMaxCount);
}
}  // namespace

void TitleSeedRandom(std::uint32_t seed) {
  titleRandomState = seed;
}

std::int32_t TitleRandom() {
  // Unsigned arithmetic wraps at 32 bits. From state 1 the new state is 2745024, and bits 16 to 30
  // of it give 41.
  titleRandomState = titleRandomState * 214013u + 2531011u;
  return static_cast<std::int32_t>((titleRandomState >> 16) & 0x7FFF);
}

void RandomSequence::Seed() {
  TitleSeedRandom(static_cast<std::uint32_t>(static_cast<std::int32_t>(MMGetTime() % 0x7FFF)));
}

RandomSequence::RandomSequence(int n) {
  Seed();
  Reset(n);
}

RandomSequence::RandomSequence(int a, int b) {
  Seed();
  Reset(a, b);
}

void RandomSequence::Reset(int n) {
  count_ = static_cast<std::int16_t>(ClampCount(n));
  // With no values left, Shuffle sees no earlier pass, so the first value after a Reset may repeat
  // the last one dealt before it.
  values_.clear();
  Shuffle();
}

void RandomSequence::Reset(int a, int b) {
  // Reset(3, 7) sets the offset to 3 and the count to 5, so Next deals 3 to 7.
  offset_ = static_cast<std::int16_t>(std::min(a, b));
  Reset(std::abs(a - b) + 1);
}

int RandomSequence::Next() {
  if (count_ == 0) return -1;
  if (position_ >= count_) Shuffle();
  const int value = (values_[static_cast<std::size_t>(position_)] + offset_) & 0xFF;
  ++position_;
  return value;
}

void RandomSequence::Shuffle() {
  const bool hadPass = !values_.empty();
  const int last = hadPass ? values_.back() : -1;
  values_.resize(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) values_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (int k = count_; k >= 1;) {
    const int j = TitleRandom() % k;
    --k;
    std::swap(values_[static_cast<std::size_t>(k)], values_[static_cast<std::size_t>(j)]);
  }
  if (hadPass && count_ >= 2 && values_[0] == last) {
    // j is never 0, so the repeated value always leaves the front; with two values j is 1 and they
    // trade places.
    const int j = TitleRandom() % (count_ - 1) + 1;
    std::swap(values_[0], values_[static_cast<std::size_t>(j)]);
  }
  position_ = 0;
}

std::int32_t RandomInRange(std::int32_t a, std::int32_t b) {
  MMRandomSeed(static_cast<std::int32_t>(MMGetTime() % 32768));
  return MMRandomRange(a, b);
}

std::int32_t PickRandomRow(std::int32_t n) {
  if (n <= 0) return -1;
  return RandomInRange(0, n - 1);
}
