// Row routines written with 64-byte byte-masked stores, on processors that have them (x86-64 with
// AVX-512BW): a store writes exactly the bytes its mask selects, so a row needs no byte loop at its end and
// no blend of the pixels it keeps. The plain routines take these forms when MMHasWidePixels says so.
#pragma once

#include <cstdint>

bool MMHasWidePixels();

// dst[i] = value[i] where key[i] != 0; neither source overlaps the destination.
void MMCopyWhereKeyedWide(std::uint8_t* dst, const std::uint8_t* value, const std::uint8_t* key, int n);
