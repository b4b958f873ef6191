// Shuffled sequences: every value of a range once per pass, a new pass never starting with the value that
// ended the last one. The generator is our own (the C library's rand differs between systems), seeded from
// the clock.
#pragma once

#include <cstdint>
#include <vector>

// The generator the sequences shuffle with: srand/rand in the classic 15-bit form.
void TitleSeedRandom(std::uint32_t seed);
std::int32_t TitleRandom();

class RandomSequence {
 public:
  // At most this many values: the permutation is kept in bytes.
  static constexpr int kMaxCount = 256;

  // Values 0 .. n - 1.
  explicit RandomSequence(int n);
  // Values min(a, b) .. max(a, b).
  RandomSequence(int a, int b);

  // The next value (offset added, in 8 bits); -1 when the sequence has no values.
  int Next();
  // n values from the same offset; a fresh shuffle without reseeding.
  void Reset(int n);
  void Reset(int a, int b);

  int Count() const { return count_; }
  int Position() const { return position_; }

 private:
  void Shuffle();
  static void Seed();

  std::vector<std::uint8_t> values_;
  std::int16_t count_ = 0;
  std::int16_t position_ = 0;
  std::int16_t offset_ = 0;
};

// One random number a .. b; the framework generator is reseeded from the clock on every call.
std::int32_t RandomInRange(std::int32_t a, std::int32_t b);
// A row index 0 .. n - 1 picked at random; -1 when there are no rows, which callers skip.
std::int32_t PickRandomRow(std::int32_t n);
