/*
 * Checks the 256-entry palette as a value: comparing, copying and converting from stored byte
 * order. A fixed ramp supplies equal palettes, which the tests then change one byte at a time.
 * Comparison skips the flags byte, whereas copying must carry it over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/graphics/palette.h"

namespace {

MMPalette Ramp() {
  MMPalette p;
  for (int i = 0; i < 256; ++i) {
    p.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i * 7), 0};
  }
  return p;
}

TEST(Palette, EqualityIgnoresTheFlagsByte) {
  MMPalette a = Ramp();
  MMPalette b = Ramp();
  b.entries[3].flags = 0x55;
  b.entries[200].flags = 1;
  EXPECT_EQ(MMPalette::Equals(a, b), 1);
  // Flipping one bit is sure to change the value, so a single differing colour byte must be enough
  // for inequality.
  b.entries[17].green ^= 1;
  EXPECT_EQ(MMPalette::Equals(a, b), 0);
  b = Ramp();
  b.entries[255].red ^= 0x80;
  EXPECT_EQ(MMPalette::Equals(a, b), 0);
}

TEST(Palette, AssignAndCopyTakeAll1024Bytes) {
  const MMPalette source = Ramp();
  MMPalette target;
  // A flag the source lacks: the byte comparison below fails if the copy leaves flags behind.
  target.entries[9].flags = 3;
  MMPalette& result = MMPalette::Copy(target, source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(std::memcmp(&target, &source, sizeof(MMPalette)), 0);
  MMPalette other;
  EXPECT_EQ(&other.Assign(source), &other);
  EXPECT_EQ(std::memcmp(&other, &source, sizeof(MMPalette)), 0);
}

TEST(Palette, SwappedEntriesReadFlagsRedGreenBlue) {
  // Four bytes 00 10 20 30 of a big-endian stream are flags 0, red 0x10, green 0x20, blue 0x30.
  const std::uint8_t stored[4] = {0x00, 0x10, 0x20, 0x30};
  MMPaletteEntry entry;
  std::memcpy(&entry, stored, 4);
  MMSwapPaletteEntries(&entry, 1);
  EXPECT_EQ(entry.blue, 0x30);
  EXPECT_EQ(entry.green, 0x20);
  EXPECT_EQ(entry.red, 0x10);
  EXPECT_EQ(entry.flags, 0);
  // Swapping reverses the four bytes, so a second swap restores the stored order.
  MMSwapPaletteEntries(&entry, 1);
  EXPECT_EQ(std::memcmp(&entry, stored, 4), 0);
}

}  // namespace
