// LZSS-packed picture data, written from the format's description: groups of one flag byte (least significant
// bit first; 1 = literal byte, 0 = match) and up to eight items; a match is two bytes a, b naming window
// position
// ((a & 3) << 8) | b and length (a >> 2) + 3 in a 1024-byte window whose writing starts at 958, cleared to
// zero.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace datakit {

struct LzssItem {
  bool literal = true;
  std::uint8_t byte = 0;  // literal
  int position = 0;       // match: window position 0-1023
  int length = 3;         // match: 3-66

  static LzssItem Literal(std::uint8_t b) { return {true, b, 0, 0}; }
  static LzssItem Match(int position, int length) { return {false, 0, position, length}; }
};

// The window position where writing starts.
inline constexpr int kLzssStart = 958;

// Items grouped eight to a flag byte, as they are given.
std::vector<std::uint8_t> lzss_pack_items(std::span<const LzssItem> items);
// Every byte a literal: flag 0xFF and eight bytes per group.
std::vector<std::uint8_t> lzss_pack_literals(std::span<const std::uint8_t> data);
// Runs of four or more equal bytes become a literal followed by matches at the position just written, which
// read the bytes they produce (overlapping their own output); other bytes are literals.
std::vector<std::uint8_t> lzss_pack_runs(std::span<const std::uint8_t> data);
// What a real packer makes: the longest match (3-66 bytes, up to 1024 bytes back, overlapping its own output
// where the data repeats) found through hash chains, taken lazily (a literal first when the match one byte
// later is longer); everything else literals.
std::vector<std::uint8_t> lzss_pack(std::span<const std::uint8_t> data);

}  // namespace datakit
