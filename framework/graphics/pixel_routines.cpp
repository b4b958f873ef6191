#include "framework/graphics/pixel_routines.h"

#include <cstring>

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

void MMCopyPixelsTransparent(std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = src[i];
  }
}

std::uint8_t* MMRowState::RowBuffer(int n) {
  if (rowBuffer_.size() < static_cast<std::size_t>(n)) rowBuffer_.resize(static_cast<std::size_t>(n));
  return rowBuffer_.data();
}

namespace {

// Source index of destination pixel i of a scaled row; 64-bit so that long rows cannot overflow.
long ScaledIndex(const MMRowState& state, int i) {
  return static_cast<long>(
      (static_cast<std::int64_t>(state.fraction) + static_cast<std::int64_t>(i) * state.step) >> 16);
}

}  // namespace

void MMCopyPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.RowBuffer(n);
  MMCopyPixelsMirrored(row, src, n);
  MMCopyPixelsTransparent(dst, row, n);
}

void MMScaleRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[ScaledIndex(state, i)];
}

void MMScaleRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint8_t v = src[ScaledIndex(state, i)];
    if (v != 0) dst[i] = v;
  }
}

void MMMapPixels(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = state.map[src[i]];
}

void MMMapPixelsMirrored(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = state.map[src[-i]];
}

void MMMapPixelsTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = state.map[src[i]];
  }
}

void MMMapPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    if (src[-i] != 0) dst[i] = state.map[src[-i]];
  }
}

void MMMapScaledRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.RowBuffer(n);
  MMScaleRow(state, row, src, n);
  MMMapPixels(state, dst, row, n);
}

void MMMapScaledRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n) {
  std::uint8_t* row = state.RowBuffer(n);
  MMScaleRow(state, row, src, n);
  MMMapPixelsTransparent(state, dst, row, n);
}
