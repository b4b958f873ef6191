// Colour maps that recolour a picture's entries 16-20 with a colour set of the title's data.
#pragma once

#include <cstdint>

// Identity map with entries 16-20 from the n-th colour record named by record 32.
void MakePaletteMap(std::uint8_t map[256], int n);
