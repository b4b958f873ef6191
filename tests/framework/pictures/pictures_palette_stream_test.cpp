// Palettes through the byte-order-marked streams: entries are 32-bit values in the stream's order.
#include <gtest/gtest.h>

#include <array>

#include "framework/graphics/palette.h"
#include "framework/streams/memory_stream.h"

namespace {

// Reads and writes palettes through memory streams and checks the byte layout, the swapped order
// and what a short read leaves behind. Ramp supplies a palette whose four channels follow
// different formulas, so a mixed-up channel or entry shows in the comparison; it serves as the
// data to write and as old content that a failed read must clear.
MMPalette Ramp() {
  MMPalette palette;
  for (int i = 0; i < MMPalette::kEntries; ++i) {
    palette.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i ^ 0x55),
                          static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i & 7)};
  }
  return palette;
}

TEST(PalettesStream, AnMMStreamStoresFlagsRedGreenBlue) {
  std::array<std::uint8_t, 1024> bytes{};
  bytes[0] = 0x00;
  bytes[1] = 0x10;
  bytes[2] = 0x20;
  bytes[3] = 0x30;
  MMMemoryStream stream(bytes.data(), bytes.size());
  // With swapping on, the bytes 00 10 20 30 form the value 0x00102030: flags on top, then red,
  // green and blue in the lowest byte.
  stream.SetSwap(true);
  MMPalette palette;
  ASSERT_EQ(MMReadPalette(stream, palette), 1);
  EXPECT_EQ(palette.entries[0], (MMPaletteEntry{0x30, 0x20, 0x10, 0x00}));
}

TEST(PalettesStream, WritesReadBackInEitherOrderAndLeaveTheCallersPalette) {
  for (bool swap : {false, true}) {
    const MMPalette original = Ramp();
    // The writer gets a copy, so the comparison below can show that swapping for the stream did
    // not alter the caller's entries.
    MMPalette written = original;
    std::array<std::uint8_t, 1024> bytes{};
    MMMemoryStream out(bytes.data(), bytes.size());
    // Writing has its own swap setting; SetSwap further down governs reading, and the two must
    // agree for the values to come back.
    out.SetWriteSwap(swap);
    ASSERT_EQ(MMWritePalette(out, written), 1);
    EXPECT_EQ(written.entries, original.entries);
    // Entry 9 is blue 9, green 0x5C, red 246, flags 1.
    const std::array<std::uint8_t, 4> stored = {bytes[36], bytes[37], bytes[38], bytes[39]};
    // Entry 9 starts at byte 9 x 4 = 36. Unswapped, blue comes first; swapped, the four bytes are
    // reversed.
    EXPECT_EQ(stored, swap ? (std::array<std::uint8_t, 4>{1, 246, 0x5C, 9})
                           : (std::array<std::uint8_t, 4>{9, 0x5C, 246, 1}));
    MMMemoryStream in(bytes.data(), bytes.size());
    in.SetSwap(swap);
    MMPalette read;
    ASSERT_EQ(MMReadPalette(in, read), 1);
    EXPECT_EQ(read.entries, original.entries);
  }
}

TEST(PalettesStream, AShortReadLeavesAllZerosAndAnErrorStopsIt) {
  // 1000 bytes are 250 entries, six short of a palette. The 0x77 fill would show if any of them
  // were kept.
  std::array<std::uint8_t, 1000> bytes;
  bytes.fill(0x77);
  MMMemoryStream stream(bytes.data(), bytes.size());
  MMPalette palette = Ramp();
  EXPECT_EQ(MMReadPalette(stream, palette), 0);
  EXPECT_EQ(palette.entries, MMPalette{}.entries);
  // The stream is in error now: nothing more is read.
  MMPaletteEntry entries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  EXPECT_EQ(MMReadPaletteEntries(stream, entries, 2), 0);
  // Unlike the short read above, a read on a stream already in error does not touch the entries it
  // was given.
  EXPECT_EQ(entries[0], (MMPaletteEntry{1, 2, 3, 4}));
}

}  // namespace
