/*
 * Reverses each unit byte by byte, so the data needs no particular alignment; the bytes 12 34
 * become 34 12, and a second call restores them.
 */
#include "framework/streams/byte_swap.h"

#include <algorithm>

namespace {

void swap_units(void* data, std::uint32_t count, int width) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  for (std::uint32_t i = 0; i < count; ++i, bytes += width) std::reverse(bytes, bytes + width);
}

}  // namespace

void MMSwapShorts(void* data, std::uint32_t count) {
  swap_units(data, count, 2);
}
void MMSwapLongs(void* data, std::uint32_t count) {
  swap_units(data, count, 4);
}
void MMSwapQuads(void* data, std::uint32_t count) {
  swap_units(data, count, 8);
}
