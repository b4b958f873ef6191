#include "framework/codecs/lzss.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t kWindowSize = 1024;
constexpr std::size_t kWindowMask = kWindowSize - 1;
constexpr std::size_t kStart = kWindowSize - 66;  // 958
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 66;
constexpr std::size_t kChunk = 16;
// A whole group of eight longest matches, and the chunk a match copy may write past its end.
constexpr std::size_t kGroupRoom = 8 * kMaxMatch + kChunk;

// The window is never held as such: the last 1024 bytes written are the destination's last 1024 bytes, so a
// match at window position p reads the byte `distance` places back, where the distance comes from p and the
// position r the next byte goes to (r = 958 + bytes produced). A distance of 0 names r itself, which still
// holds the byte written a whole window ago. Bytes from before the first one written are the cleared window.
std::size_t MatchDistance(std::size_t position, std::size_t produced) {
  const std::size_t distance = (kStart + produced - position) & kWindowMask;
  return distance == 0 ? kWindowSize : distance;
}

void CopyChunk(std::uint8_t* to, const std::uint8_t* from) {
  std::memcpy(to, from, kChunk);
}

// A match whose source lies inside what was produced, with kChunk bytes of room behind its end: copied in
// chunks that may write past the end (the next items overwrite those bytes). Each chunk reads only bytes
// written before it, so an overlapping match repeats its own output as a byte-by-byte copy would.
void CopyMatchFast(std::uint8_t* out, std::size_t distance, std::size_t length) {
  std::size_t i = 0;
  if (distance >= kChunk) {
    do {
      CopyChunk(out + i, out + i - distance);
    } while ((i += kChunk) < length);
    return;
  }
  if (distance == 1) {
    std::uint8_t run[kChunk];
    std::memset(run, out[-1], kChunk);
    do {
      CopyChunk(out + i, run);
    } while ((i += kChunk) < length);
    return;
  }
  // A short period: the first bytes one by one until a whole number of periods spans a chunk, then chunks
  // from that many periods back (the same bytes).
  const std::size_t periods = distance * ((kChunk + distance - 1) / distance);
  for (; i < periods && i < length; ++i) out[i] = *(out + i - distance);
  for (; i < length; i += kChunk) CopyChunk(out + i, out + i - periods);
}

// Any match: bytes before the destination's start read as the cleared window's zeros, and the copy stops
// at the output's end.
void CopyMatchCareful(std::uint8_t* destination, std::size_t produced, std::size_t distance,
                      std::size_t length) {
  for (std::size_t i = 0; i < length; ++i, ++produced)
    destination[produced] = produced >= distance ? destination[produced - distance] : 0;
}

}  // namespace

int MMLzssDecode(std::uint8_t* destination, const std::uint8_t* source, std::int32_t unpackedSize,
                 std::int32_t storedSize) {
  if (unpackedSize <= 0) return 1;
  const auto total = static_cast<std::size_t>(unpackedSize);
  const std::size_t stored = storedSize > 0 ? static_cast<std::size_t>(storedSize) : 0;
  std::size_t produced = 0;
  std::size_t read = 0;
  bool ranOut = false;
  while (produced < total && !ranOut) {
    if (read >= stored) {
      ranOut = true;
      break;
    }
    unsigned flags = source[read++];
    // A whole group with its longest input (and an 8-byte read past it) and output in bounds, and every
    // match source inside the output: literals go eight at a time up to the next match.
    if (stored - read >= 16 + 8 && total - produced >= kGroupRoom && produced >= kWindowSize) {
      if (flags == 0xFF) {
        std::memcpy(destination + produced, source + read, 8);
        produced += 8;
        read += 8;
        continue;
      }
      int item = 0;
      for (;;) {
        const int literals = std::countr_one(flags >> item);  // the flags above item 7 are 0
        std::memcpy(destination + produced, source + read, 8);
        produced += static_cast<std::size_t>(literals);
        read += static_cast<std::size_t>(literals);
        item += literals;
        if (item >= 8) break;
        const unsigned a = source[read], b = source[read + 1];
        read += 2;
        const std::size_t length = (a >> 2) + kMinMatch;
        CopyMatchFast(destination + produced, MatchDistance(((a & 3u) << 8) | b, produced), length);
        produced += length;
        if (++item >= 8) break;
      }
      continue;
    }
    for (int item = 0; item < 8 && produced < total; ++item, flags >>= 1) {
      if (flags & 1) {
        if (read >= stored) {
          ranOut = true;
          break;
        }
        destination[produced++] = source[read++];
        continue;
      }
      if (stored - read < 2) {
        ranOut = true;
        break;
      }
      const unsigned a = source[read], b = source[read + 1];
      read += 2;
      // A match is cut where the output ends.
      std::size_t length = (a >> 2) + kMinMatch;
      if (length > total - produced) length = total - produced;
      const std::size_t distance = MatchDistance(((a & 3u) << 8) | b, produced);
      if (produced >= distance && total - produced >= length + kChunk) {
        CopyMatchFast(destination + produced, distance, length);
      } else {
        CopyMatchCareful(destination, produced, distance, length);
      }
      produced += length;
    }
  }
  if (produced < total) {
    std::memset(destination + produced, 0, total - produced);
    return 0;
  }
  return 1;
}
