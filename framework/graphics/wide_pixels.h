// Row routines written with 64-byte byte-masked stores, on processors that have them (x86-64 with
// AVX-512BW): a store writes exactly the bytes its mask selects, so a row needs no byte loop at its end and
// no blend of the pixels it keeps. The plain routines take these forms when MMHasWidePixels says so.
#pragma once

#include <cstdint>

// Set to anything but "" or "0", this environment variable keeps a processor's wide routines unused, so that
// a machine with them runs (and its tests prove) the plain routines every other machine runs.
inline constexpr const char* kNoWideRoutinesVariable = "TITLES_NO_WIDE_ROUTINES";

// Whether a value of kNoWideRoutinesVariable (nullptr when unset) turns the wide routines off.
bool MMWideRoutinesTurnedOff(const char* setting);

// Whether the processor has the instructions of the wide routines, whatever the variable says.
bool MMProcessorHasWidePixels();

namespace mm_wide_pixels {
// Asked once, when the program starts: the processor has them and the variable does not turn them off. False
// until then, which only means the plain routines.
extern const bool kHasWidePixels;
}  // namespace mm_wide_pixels

inline bool MMHasWidePixels() {
  return mm_wide_pixels::kHasWidePixels;
}

// dst[i] = value[i] where key[i] != 0; neither source overlaps the destination.
void MMCopyWhereKeyedWide(std::uint8_t* dst, const std::uint8_t* value, const std::uint8_t* key, int n);
