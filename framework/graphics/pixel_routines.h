// The byte routines every draw is made of: copies, fills, mirrored, transparent, mapped and scaled rows.
#pragma once

#include <cstdint>
#include <vector>

void MMCopyPixels(std::uint8_t* dst, const std::uint8_t* src, int n);
void MMFillBytes(std::uint8_t* dst, std::uint8_t value, int n);
// Rows of `len` bytes; after each row dst moves by len + dstGap and src by len + srcGap.
void MMCopyPixelRect(std::uint8_t* dst, const std::uint8_t* src, int len, int dstGap, int srcGap, int rows);
void MMFillRect(std::uint8_t* dst, std::uint8_t value, int len, int gap, int rows);
// The source is laid out right to left: each byte goes one place before the previous one, ending at dstEnd.
void MMCopyPixelsBackward(std::uint8_t* dstEnd, const std::uint8_t* src, int n);
// dst[i] = src[-i]
void MMCopyPixelsMirrored(std::uint8_t* dst, const std::uint8_t* src, int n);
// dst[i] = src[i] where src[i] != 0
void MMCopyPixelsTransparent(std::uint8_t* dst, const std::uint8_t* src, int n);

// What the scaled, mapped and two-pass row routines share during one draw.
struct MMRowState {
  std::int32_t fraction = 0;  // low 16 bits of the source x
  std::int32_t step = 0x10000;
  const std::uint8_t* map = nullptr;

  // A row for the caller (a decoder's output, say); grows to the widest row asked for, so no row is too wide
  // for it.
  std::uint8_t* RowBuffer(int n);
  // The two-pass routines' own scratch, apart from RowBuffer so that a routine may be handed that row as its
  // source.
  std::uint8_t* ScratchBuffer(int n);

 private:
  std::vector<std::uint8_t> rowBuffer_;
  std::vector<std::uint8_t> scratch_;
};

using MMRowRoutine = void (*)(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);

void MMCopyPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
// dst[i] = src[(fraction + i * step) >> 16]
void MMScaleRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMScaleRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapPixels(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapPixelsMirrored(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapPixelsTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapPixelsMirroredTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapScaledRow(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
void MMMapScaledRowTransparent(MMRowState& state, std::uint8_t* dst, const std::uint8_t* src, int n);
