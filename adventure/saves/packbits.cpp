/*
 * Packs bytes into literal stretches and runs, and unpacks them with both buffers checked before
 * each copy. Neither direction keeps state between calls.
 */
#include "adventure/saves/packbits.h"

#include <algorithm>

namespace vorrit {

std::vector<std::uint8_t> PackBitsEncode(std::span<const std::uint8_t> source) {
  std::vector<std::uint8_t> out;
  out.reserve(PackBitsWorstCase(source.size()));
  const std::size_t length = source.size();
  std::size_t i = 0;
  while (i < length) {
    // Besides capping a stretch at 128, this keeps source[i + 1] inside the input in both loops
    // below.
    const std::size_t limit = std::min<std::size_t>(128, length - i - 1);
    if (limit == 0) {  // the last byte alone
      out.push_back(0);
      out.push_back(source[i]);
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t count = 0;
    // Stops before the first of two equal bytes, which then opens a run: A B B packs as 0, A, 255,
    // B.
    while (count < limit && source[i] != source[i + 1]) {
      ++count;
      ++i;
    }
    if (count > 0) {
      out.push_back(static_cast<std::uint8_t>(count - 1));
      out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(start),
                 source.begin() + static_cast<std::ptrdiff_t>(start + count));
      continue;
    }
    std::size_t run = 2;
    ++i;
    // A longer run that reaches the end of the input leaves its last byte to the lone-byte case:
    // three equal bytes become a run of two and a literal.
    while (run < limit && source[i] == source[i + 1]) {
      ++run;
      ++i;
    }
    out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(run)));
    out.push_back(source[i]);
    ++i;
  }
  return out;
}

PackBitsResult PackBitsDecode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) {
  PackBitsResult result;
  std::size_t in = 0, out = 0;
  while (in < source.size()) {
    const auto control = static_cast<std::int8_t>(source[in]);
    if (control >= 0) {
      const std::size_t count = static_cast<std::size_t>(control) + 1;
      if (source.size() - in - 1 < count || destination.size() - out < count) return result;
      std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(in + 1), count,
                  destination.begin() + static_cast<std::ptrdiff_t>(out));
      in += 1 + count;
      out += count;
    } else {
      // Control -1 repeats twice and -128 gives 129, one more than the encoder ever writes.
      const std::size_t count = static_cast<std::size_t>(1 - control);
      if (source.size() - in < 2 || destination.size() - out < count) return result;
      std::fill_n(destination.begin() + static_cast<std::ptrdiff_t>(out), count, source[in + 1]);
      in += 2;
      out += count;
    }
    // Updated only after a whole step, so a failed result still counts the complete steps before
    // it.
    result.consumed = in;
    result.produced = out;
  }
  result.ok = true;
  return result;
}

}  // namespace vorrit
