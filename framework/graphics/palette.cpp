#include "framework/graphics/palette.h"

#include <utility>

MMPalette& MMPalette::Assign(const MMPalette& source) {
  entries = source.entries;
  return *this;
}

MMPalette& MMPalette::Copy(MMPalette& destination, const MMPalette& source) {
  return destination.Assign(source);
}

int MMPalette::Equals(const MMPalette& a, const MMPalette& b) {
  for (int i = 0; i < kEntries; ++i) {
    const MMPaletteEntry& x = a.entries[i];
    const MMPaletteEntry& y = b.entries[i];
    if (x.red != y.red || x.green != y.green || x.blue != y.blue) return 0;
  }
  return 1;
}

void MMSwapPaletteEntries(MMPaletteEntry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    MMPaletteEntry& e = entries[i];
    std::swap(e.blue, e.flags);
    std::swap(e.green, e.red);
  }
}
