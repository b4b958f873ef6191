// The 256-entry colour table that every 8-bit picture and canvas reads its indices through.
#pragma once

#include <array>
#include <cstdint>

struct MMPaletteEntry {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t flags = 0;  // carried along, never compared
  friend bool operator==(const MMPaletteEntry&, const MMPaletteEntry&) = default;
};

struct MMPalette {
  static constexpr int kEntries = 256;
  std::array<MMPaletteEntry, kEntries> entries{};

  MMPalette& Assign(const MMPalette& source);
  static MMPalette& Copy(MMPalette& destination, const MMPalette& source);
  // 1 when every entry agrees in red, green and blue.
  static int Equals(const MMPalette& a, const MMPalette& b);
};
static_assert(sizeof(MMPalette) == 1024, "a palette is 1024 bytes, as stored");

// Reverses each 4-byte entry: the form a palette takes in a stream of the other byte order (flags, red,
// green, blue). Reading from and writing to a swapping stream go through it.
void MMSwapPaletteEntries(MMPaletteEntry* entries, int count);

class MMInStream;
class MMOutStream;

// Each entry is one 32-bit value in the stream's byte order. Nothing happens on a stream already in error;
// 1 when no error is set afterwards.
int MMReadPaletteEntries(MMInStream& stream, MMPaletteEntry* entries, std::uint16_t count);
// The caller's entries are left as they were, whatever the stream's order.
int MMWritePaletteEntries(MMOutStream& stream, const MMPaletteEntry* entries, std::uint16_t count);
// All 256 entries; a read that fails leaves the palette all zero.
int MMReadPalette(MMInStream& stream, MMPalette& palette);
int MMWritePalette(MMOutStream& stream, const MMPalette& palette);
