/*
 * The mask packs its rows into 32-bit words so that clearing and testing a rectangle can handle
 * whole words. Both rectangle methods clip first, then treat each row as a partial first word,
 * full middle words and a partial last word, with the partial bits worked out once for all rows.
 */
#include "classroom/studio/paint/fill_mask.h"

#include <algorithm>
#include <new>

std::unique_ptr<FillMask> FillMask::Create(int width, int height, bool allSet) {
  // The upper limit exists because bounds_ stores its sides in 16 bits.
  if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX) return nullptr;
  try {
    std::unique_ptr<FillMask> mask(new FillMask(width, height));
    if (allSet) mask->SetAll();
    return mask;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

FillMask::FillMask(int width, int height)
    : width_(width),
      height_(height),
      wordsPerRow_((width + 31) / 32),
      rows_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height), 0u),
      lastWordMask_((width & 31) == 0 ? ~0u : (1u << (width & 31)) - 1u),
      bounds_{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)} {}

void FillMask::ClearAll() {
  std::fill(rows_.begin(), rows_.end(), 0u);
}

void FillMask::SetAll() {
  // This also sets the spare bits past the width in each row's last word.
  std::fill(rows_.begin(), rows_.end(), ~0u);
}

bool FillMask::Clip(const MMRect& rect, MMRect& out) const {
  out = {std::max(rect.left, bounds_.left), std::max(rect.top, bounds_.top),
         std::min(rect.right, bounds_.right), std::min(rect.bottom, bounds_.bottom)};
  return !out.IsEmpty();
}

std::uint32_t FillMask::LeftEdgeBits(int left, int right) {
  if ((left & 31) == 0) return 0;
  std::uint32_t bits = ~0u << (left & 31);
  // `right` is exclusive: 5 to 20 gives bits 5 to 19, 0xFFFE0.
  if ((left >> 5) == (right >> 5)) bits &= (1u << (right & 31)) - 1u;
  return bits;
}

std::uint32_t FillMask::RightEdgeBits(int left, int right) {
  if ((right & 31) == 0) return 0;
  if ((left >> 5) == (right >> 5) && (left & 31) != 0) return 0;
  return (1u << (right & 31)) - 1u;
}

int FillMask::ClearRect(const MMRect& rect) {
  MMRect r;
  if (!Clip(rect, r)) return 0;
  const std::uint32_t leftBits = LeftEdgeBits(r.left, r.right);
  const std::uint32_t rightBits = RightEdgeBits(r.left, r.right);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint32_t* row = &rows_[static_cast<std::size_t>(y * wordsPerRow_)];
    int word = r.left >> 5;
    if (leftBits != 0) row[word++] &= ~leftBits;
    for (; word < (r.right >> 5); ++word) row[word] = 0;
    // When `right` is a multiple of 32 its word lies past the rectangle, possibly past the row, so
    // it must not be touched.
    if (rightBits != 0) row[r.right >> 5] &= ~rightBits;
  }
  return 1;
}

int FillMask::AnySetInRect(const MMRect& rect) const {
  MMRect r;
  if (!Clip(rect, r)) return 0;
  const std::uint32_t leftBits = LeftEdgeBits(r.left, r.right);
  const std::uint32_t rightBits = RightEdgeBits(r.left, r.right);
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* row = &rows_[static_cast<std::size_t>(y * wordsPerRow_)];
    int word = r.left >> 5;
    // The step to the next word happens only when leftBits is not 0, because the second half of
    // the condition is skipped otherwise.
    if (leftBits != 0 && (row[word++] & leftBits) != 0) return 1;
    for (; word < (r.right >> 5); ++word) {
      if (row[word] != 0) return 1;
    }
    if (rightBits != 0 && (row[r.right >> 5] & rightBits) != 0) return 1;
  }
  return 0;
}
