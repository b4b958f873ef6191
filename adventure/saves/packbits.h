// The run-length codec of the packed scrapbook pages in save files. A control byte c of 0..127 is followed
// by c + 1 literal bytes; a control byte of -1..-128 by one byte repeated 1 - c times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vorrit {

// The packed form of `source`: literal stretches and runs of at most 128 bytes; two equal bytes already
// form a run, and a single byte at the end is a literal of one.
std::vector<std::uint8_t> PackBitsEncode(std::span<const std::uint8_t> source);

// The most bytes PackBitsEncode writes for `length` bytes. The worst input alternates a one-byte literal
// and a run of two (four bytes for every three), and a lone last byte costs two.
constexpr std::size_t PackBitsWorstCase(std::size_t length) {
  return length == 0 ? 0 : length + (length + 1) / 3 + 1;
}

struct PackBitsResult {
  std::size_t consumed = 0;  // packed bytes read
  std::size_t produced = 0;  // bytes written to the destination
  bool ok = false;           // false when a control byte asked for more input or more room than there is
};

// Unpacks `source` whole into `destination`, never writing beyond it.
PackBitsResult PackBitsDecode(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source);

}  // namespace vorrit
