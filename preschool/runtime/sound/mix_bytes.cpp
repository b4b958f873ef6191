/*
 * Adds samples as offsets from silence, in int so that a sum can be clamped before it is narrowed.
 */
#include "preschool/runtime/sound/mix_bytes.h"

#include <algorithm>

namespace pebbrin {

void mix_bytes(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) {
  const std::size_t count = std::min(destination.size(), source.size());
  for (std::size_t i = 0; i < count; ++i) {
    // 250 + 200 - 128 = 322 is kept at 255; mixing in silence changes nothing.
    const int sum = int{destination[i]} + int{source[i]} - kSilence;
    destination[i] = static_cast<std::uint8_t>(std::clamp(sum, 0, 255));
  }
}

}  // namespace pebbrin
