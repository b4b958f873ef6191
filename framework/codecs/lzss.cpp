#include "framework/codecs/lzss.h"

#include <array>
#include <cstring>

namespace {

constexpr int kWindowSize = 1024;
constexpr int kWindowMask = kWindowSize - 1;
constexpr int kStart = kWindowSize - 66;  // 958
constexpr int kMinMatch = 3;

}  // namespace

int MMLzssDecode(std::uint8_t* destination, const std::uint8_t* source, std::int32_t unpackedSize,
                 std::int32_t storedSize) {
  if (unpackedSize <= 0) return 1;
  // Each call starts from a cleared window of its own: no bytes of an earlier picture can show through.
  std::array<std::uint8_t, kWindowSize> window{};
  int r = kStart;
  std::int32_t produced = 0;
  std::int32_t read = 0;
  unsigned flags = 0;
  int itemsLeft = 0;
  auto put = [&](std::uint8_t c) {
    destination[produced++] = c;
    window[r] = c;
    r = (r + 1) & kWindowMask;
  };
  while (produced < unpackedSize) {
    if (itemsLeft == 0) {
      if (read >= storedSize) break;
      flags = source[read++];
      itemsLeft = 8;
    }
    const bool literal = (flags & 1) != 0;
    flags >>= 1;
    --itemsLeft;
    if (literal) {
      if (read >= storedSize) break;
      put(source[read++]);
      continue;
    }
    if (read + 2 > storedSize) break;
    const int a = source[read];
    const int b = source[read + 1];
    read += 2;
    const int position = ((a & 3) << 8) | b;
    const int length = (a >> 2) + kMinMatch;
    // The window is written while the match is copied, so a match may read bytes it has just produced.
    for (int i = 0; i < length && produced < unpackedSize; ++i) put(window[(position + i) & kWindowMask]);
  }
  if (produced < unpackedSize) {
    std::memset(destination + produced, 0, static_cast<std::size_t>(unpackedSize - produced));
    return 0;
  }
  return 1;
}
