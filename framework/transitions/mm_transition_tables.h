// The fixed tables of the dissolves.
#pragma once

#include <array>
#include <cstdint>

// The cell dissolve's 80 pieces of a 32 x 32 cell, in the order they appear. Position: high nibble x / 2,
// low nibble y / 2; size: high nibble width / 2, low nibble height / 2. Together they tile the cell exactly.
extern const std::array<std::uint8_t, 80> MMCellPositions;
extern const std::array<std::uint8_t, 80> MMCellSizes;

// The order in which the large-block dissolve shows the 16 x 16 blocks of a 64 x 64 grid: entry v names
// block column v >> 6 and row v & 63. A permutation of 0..4095.
const std::array<std::int16_t, 4096>& MMBlockOrder();
