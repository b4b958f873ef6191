// 8-bit single-plane PCX pictures: run-length rows and the 256-colour palette behind the 0x0C marker.
#pragma once

#include <cstdint>
#include <span>

#include "adventure/pictures/picture_load.h"

namespace vorrit {

inline constexpr std::size_t kPcxHeaderBytes = 128;
inline constexpr std::size_t kPcxPaletteTrailerBytes = 769;  // the 0x0C marker and 256 RGB triples

// Decodes a whole PCX file into `target`. The picture must be exactly as wide as the target; rows beyond the
// target's are cut. The palette is taken only from a trailer that starts with its marker.
PictureLoad DecodePcx(std::span<const std::uint8_t> file, PictureTarget target);

// The palette trailer of a PCX file (the last 768 bytes behind the marker), when the file has one.
bool PcxTrailerPalette(std::span<const std::uint8_t> file, PaletteBytes& palette);

}  // namespace vorrit
