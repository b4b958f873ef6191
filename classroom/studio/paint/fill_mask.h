// One bit per pixel of a paint surface: which pixels a flood fill reached, or the footprint a blended stroke
// collects before it is painted once. Bit (x, y) is bit x AND 31 of word x >> 5 of row y; nothing outside the
// bounds is ever read or written.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/util/mm_rect.h"

class FillMask {
 public:
  // Null when a side is not positive (or wider than a rectangle can say) or memory is short.
  static std::unique_ptr<FillMask> Create(int width, int height, bool allSet);

  void ClearAll();
  void SetAll();
  // Rectangles are clipped to the bounds first; an empty one does nothing and answers 0.
  int ClearRect(const MMRect& rect);
  int AnySetInRect(const MMRect& rect) const;

  bool IsSet(int x, int y) const {
    return (rows_[static_cast<std::size_t>(y * wordsPerRow_ + (x >> 5))] >> (x & 31)) & 1u;
  }
  void Set(int x, int y) { rows_[static_cast<std::size_t>(y * wordsPerRow_ + (x >> 5))] |= 1u << (x & 31); }
  void Clear(int x, int y) {
    rows_[static_cast<std::size_t>(y * wordsPerRow_ + (x >> 5))] &= ~(1u << (x & 31));
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The bits of a rectangle row's first word (0 when left starts a word) and of its last word (0 when right
  // starts a word, or when both ends share a word that LeftEdgeBits already covers).
  static std::uint32_t LeftEdgeBits(int left, int right);
  static std::uint32_t RightEdgeBits(int left, int right);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int WordsPerRow() const { return wordsPerRow_; }
  // The bits of a row's last word that belong to the picture.
  std::uint32_t LastWordMask() const { return lastWordMask_; }
  const MMRect& Bounds() const { return bounds_; }

 private:
  FillMask(int width, int height);
  bool Clip(const MMRect& rect, MMRect& out) const;

  int width_;
  int height_;
  int wordsPerRow_;
  std::vector<std::uint32_t> rows_;
  std::uint32_t lastWordMask_;
  MMRect bounds_;
};
