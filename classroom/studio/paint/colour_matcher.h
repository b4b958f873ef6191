// Which palette entry is nearest to a colour. Colours fall into 4096 cells (four bits of each channel); a
// cell is searched once, outwards shell by shell from its own, and its answer is cached, so every later match
// of a colour in that cell is one table read. The excluded entry and the reserved entries are never answered.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/graphics/palette.h"

// The twenty system colours of the screen (1-9 and 246-255; 0, the blank, is the excluded one), ended by the
// end mark.
extern const std::uint16_t kSystemColourList[20];

class ColourMatcher {
 public:
  static constexpr int kCells = 4096;
  static constexpr std::uint16_t kUnknown = 0xFFFF;

  // `reserved` runs up to its first value of 256 or more (or its end); -1 excludes nothing.
  ColourMatcher(const MMPalette& palette, int excludedIndex, std::span<const std::uint16_t> reserved);

  // Takes a new palette and lists; the cache survives when the answers could not change.
  void SetPalette(const MMPalette& palette, int excludedIndex, std::span<const std::uint16_t> reserved);
  // 1 when the new palette and lists would give every colour the same answer as now.
  int IsSameMapping(const MMPalette& palette, int excludedIndex,
                    std::span<const std::uint16_t> reserved) const;
  // The nearest allowed entry to the centre of the colour's cell; 0xFFFF when every entry is excluded or
  // reserved.
  std::uint16_t Match(int red, int green, int blue);

  const MMPalette& Palette() const { return palette_; }
  int ExcludedIndex() const { return excluded_; }
  // The cached answer of a cell (0xFFFF while unknown): lets callers see that the cache was kept.
  std::uint16_t CachedAnswer(int cell) const { return cache_[static_cast<std::size_t>(cell)]; }
  static int CellOf(int red, int green, int blue) { return ((red >> 4) << 8) | (green & 0xF0) | (blue >> 4); }

 private:
  std::uint16_t SearchCell(int cell);
  void SearchShell(int r, int g, int b, int d);
  void SearchBox(int redLow, int redHigh, int greenLow, int greenHigh, int blueLow, int blueHigh);

  MMPalette palette_;
  bool mapped_ = false;  // false until a palette was taken: the first SetPalette always builds
  int excluded_ = -1;
  std::array<std::uint16_t, kCells> cache_{};
  std::array<std::int16_t, kCells> heads_{};
  std::array<std::int16_t, 256> next_{};
  std::array<std::uint16_t, 256> reserved_{};
  std::int32_t bestDistance_ = 0;
  std::int16_t bestIndex_ = -1;
  std::int16_t targetRed_ = 0;
  std::int16_t targetGreen_ = 0;
  std::int16_t targetBlue_ = 0;
};
