// The title's palettes: 256 RGB triples, 768 bytes, as the picture readers and the fades work on them.
#pragma once

#include <array>
#include <cstdint>

namespace vorrit {

using PaletteBytes = std::array<std::uint8_t, 768>;

// Entries 10 to 245 are the ones the title may change; the others hold the fixed system colours.
inline constexpr int kFirstChangeableEntry = 10;
inline constexpr int kChangeableEntries = 236;

}  // namespace vorrit
