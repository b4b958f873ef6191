#include "framework/graphics/pixel_routines.h"

#include <cstring>

#include "framework/graphics/wide_pixels.h"

// The library copies and fills already align and move whole words; they are the hot loops of all drawing.
void MMCopyPixels(std::uint8_t* dst, const std::uint8_t* src, int n) {
  if (n > 0) std::memmove(dst, src, static_cast<std::size_t>(n));
}

void MMFillBytes(std::uint8_t* dst, std::uint8_t value, int n) {
  if (n > 0) std::memset(dst, value, static_cast<std::size_t>(n));
}

void MMCopyPixelRect(std::uint8_t* dst, const std::uint8_t* src, int len, int dstGap, int srcGap, int rows) {
  for (int row = 0; row < rows; ++row) {
    MMCopyPixels(dst, src, len);
    dst += len + dstGap;
    src += len + srcGap;
  }
}

void MMFillRect(std::uint8_t* dst, std::uint8_t value, int len, int gap, int rows) {
  for (int row = 0; row < rows; ++row) {
    MMFillBytes(dst, value, len);
    dst += len + gap;
  }
}

void MMCopyPixelsBackward(std::uint8_t* dstEnd, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) *--dstEnd = src[i];
}

void MMCopyPixelsMirrored(std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[-i];
}

namespace {

// Sixteen pixels at once through the compiler's vector types: a comparison gives a lane of all ones where
// the key pixel is 0, which keeps the destination's pixel there.
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));

Pixels16 Load16(const std::uint8_t* p) {
  Pixels16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// dst[i] = value[i] where key[i] != 0. A source that overlaps the destination ahead of it is copied a byte
// at a time, as it always was, so that a pixel written is read again as the loop reaches it.
void CopyWhereKeyed(std::uint8_t* dst, const std::uint8_t* value, const std::uint8_t* key, int n) {
  int i = 0;
  auto ahead = [dst, n](const std::uint8_t* from) {
    const auto to = reinterpret_cast<std::uintptr_t>(dst), start = reinterpret_cast<std::uintptr_t>(from);
    return start < to && to < start + static_cast<std::uintptr_t>(n);
  };
  const bool overlapping = ahead(value) || ahead(key);
  if (!overlapping && MMHasWidePixels()) {
    MMCopyWhereKeyedWide(dst, value, key, n);
    return;
  }
  if (!overlapping) {
    for (; i + 16 <= n; i += 16) {
      const Pixels16 keep = reinterpret_cast<Pixels16>(Load16(key + i) == 0);
      const Pixels16 blended = (Load16(value + i) & ~keep) | (Load16(dst + i) & keep);
      std::memcpy(dst + i, &blended, sizeof blended);
    }
  }
  for (; i < n; ++i) {
    if (key[i] != 0) dst[i] = value[i];
  }
}

}  // namespace

void MMCopyPixelsTransparent(std::uint8_t* dst, const std::uint8_t* src, int n) {
  CopyWhereKeyed(dst, src, src, n);
}

std::uint8_t* MMRowState::RowBuffer(int n) {
  if (rowBuffer_.size() < static_cast<std::size_t>(n)) rowBuffer_.resize(static_cast<std::size_t>(n));
  return rowBuffer_.data();
}

std::uint8_t* MMRowState::ScratchBuffer(int n) {
  if (scratch_.size() < static_cast<std::size_t>(n)) scratch_.resize(static_cast<std::size_t>(n));
  return scratch_.data();
}

namespace {

// Source index of destination pixel i of a scaled row; 64-bit so that long rows cannot overflow.
long ScaledIndex(const MMRowState& state, int i) {
  return static_cast<long>(
      (static_cast<std::int64_t>(state.fraction) + static_cast<std::int64_t>(i) * state.step) >> 16);
}

}  // namespace

void MMCopyPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.ScratchBuffer(n);
  MMCopyPixelsMirrored(row, src, n);
  MMCopyPixelsTransparent(dst, row, n);
}

void MMScaleRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[ScaledIndex(state, i)];
}

void MMScaleRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.ScratchBuffer(n);
  MMScaleRow(state, row, src, n);
  MMCopyPixelsTransparent(dst, row, n);
}

void MMMapPixels(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = state.map[src[i]];
}

void MMMapPixelsMirrored(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = state.map[src[-i]];
}

// The transparent mapped rows map the whole row first, then copy where the source (not the mapped value)
// is not 0.
void MMMapPixelsTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* mapped = state.ScratchBuffer(n);
  MMMapPixels(state, mapped, src, n);
  CopyWhereKeyed(dst, mapped, src, n);
}

void MMMapPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* keys = state.ScratchBuffer(2 * n);
  std::uint8_t* mapped = keys + n;
  MMCopyPixelsMirrored(keys, src, n);
  MMMapPixels(state, mapped, keys, n);
  CopyWhereKeyed(dst, mapped, keys, n);
}

void MMMapScaledRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.ScratchBuffer(n);
  MMScaleRow(state, row, src, n);
  MMMapPixels(state, dst, row, n);
}

void MMMapScaledRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* keys = state.ScratchBuffer(2 * n);
  std::uint8_t* mapped = keys + n;
  MMScaleRow(state, keys, src, n);
  MMMapPixels(state, mapped, keys, n);
  CopyWhereKeyed(dst, mapped, keys, n);
}
