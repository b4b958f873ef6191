// The software mixer of the sound output: 8-bit unsigned samples are added around the silence value 128.
#pragma once

#include <cstdint>
#include <span>

namespace pebbrin {

inline constexpr std::uint8_t kSilence = 128;

// Mixes the first min(destination, source) bytes of `source` into `destination`: each result is
// destination + source - 128, kept within 0..255. Every byte is mixed, the last few of an uneven count too.
void mix_bytes(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source);

}  // namespace pebbrin
