// Row routines written with 64-byte byte-masked stores, on processors that have them (x86-64 with
// AVX-512BW): a store writes exactly the bytes its mask selects, so a row needs no byte loop at its end and
// no blend of the pixels it keeps. The plain routines take these forms when MMHasWidePixels says so.
#pragma once

#include <cstdint>

namespace mm_wide_pixels {
// Asked once, when the program starts; false until then, which only means the plain routines.
extern const bool kHasWidePixels;
}  // namespace mm_wide_pixels

inline bool MMHasWidePixels() {
  return mm_wide_pixels::kHasWidePixels;
}

// dst[i] = value[i] where key[i] != 0; neither source overlaps the destination.
void MMCopyWhereKeyedWide(std::uint8_t* dst, const std::uint8_t* value, const std::uint8_t* key, int n);
