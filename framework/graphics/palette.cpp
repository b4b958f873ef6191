/*
 * Copies, compares and streams the colour table; both whole-palette stream functions go through
 * the entry functions, which reverse the bytes when the stream's order calls for it.
 */
#include "framework/graphics/palette.h"

#include <utility>
#include <vector>

#include "framework/streams/stream.h"

MMPalette& MMPalette::Assign(const MMPalette& source) {
  entries = source.entries;
  return *this;
}

MMPalette& MMPalette::Copy(MMPalette& destination, const MMPalette& source) {
  return destination.Assign(source);
}

// Flags are left out here, though operator== on a single entry does compare them, so two palettes
// can be equal here while their entries differ by that operator.
int MMPalette::Equals(const MMPalette& a, const MMPalette& b) {
  for (int i = 0; i < kEntries; ++i) {
    const MMPaletteEntry& x = a.entries[i];
    const MMPaletteEntry& y = b.entries[i];
    if (x.red != y.red || x.green != y.green || x.blue != y.blue) return 0;
  }
  return 1;
}

// Bytes 1, 2, 3, 0 become 0, 3, 2, 1. A second call restores them, so reading and writing share
// it.
void MMSwapPaletteEntries(MMPaletteEntry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    MMPaletteEntry& e = entries[i];
    std::swap(e.blue, e.flags);
    std::swap(e.green, e.red);
  }
}

int MMReadPaletteEntries(MMInStream& stream, MMPaletteEntry* entries, std::uint16_t count) {
  if (stream.Error() != 0) return 0;
  if (!stream.Read(entries, static_cast<std::uint32_t>(count) * sizeof(MMPaletteEntry))) return 0;
  // The bytes were read straight into the caller's entries, so they are reversed in place.
  if (stream.Swaps()) MMSwapPaletteEntries(entries, count);
  return stream.Error() == 0 ? 1 : 0;
}

int MMWritePaletteEntries(MMOutStream& stream, const MMPaletteEntry* entries, std::uint16_t count) {
  if (stream.Error() != 0) return 0;
  const std::uint32_t bytes = static_cast<std::uint32_t>(count) * sizeof(MMPaletteEntry);
  if (!stream.WriteSwaps()) return stream.Write(entries, bytes) ? 1 : 0;
  // Swapped in a copy, so the caller's palette never changes, even for a moment.
  std::vector<MMPaletteEntry> swapped(entries, entries + count);
  MMSwapPaletteEntries(swapped.data(), count);
  stream.Write(swapped.data(), bytes);
  return stream.Error() == 0 ? 1 : 0;
}

int MMReadPalette(MMInStream& stream, MMPalette& palette) {
  if (MMReadPaletteEntries(stream, palette.entries.data(), MMPalette::kEntries) != 0) return 1;
  // Also reached when the stream was already in error and nothing was read, so old colours never
  // survive a failed read.
  palette.entries.fill(MMPaletteEntry{});
  return 0;
}

int MMWritePalette(MMOutStream& stream, const MMPalette& palette) {
  return MMWritePaletteEntries(stream, palette.entries.data(), MMPalette::kEntries);
}
