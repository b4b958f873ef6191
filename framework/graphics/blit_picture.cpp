/*
 * Draws 8-bit rows from a source picture, stepping through it in 16.16 fixed point. A plain
 * unscaled opaque copy goes to one rectangle routine; other draws choose a row routine once and
 * call it per row, with a simpler loop when the vertical step is one row up or down. MMBlitPicture
 * does not check the source bounds itself; MMBlitStaysInside answers that for a descriptor.
 */
#include "framework/graphics/blit_picture.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int32_t kOne = MMBlitDescriptor::kOne;

// These wrappers ignore the row state; they give the plain copies the signature of MMRowRoutine.
void CopyRow(MMRowState&, std::uint8_t* dst, const std::uint8_t* src, int n) {
  MMCopyPixels(dst, src, n);
}
void CopyRowTransparent(MMRowState&, std::uint8_t* dst, const std::uint8_t* src, int n) {
  MMCopyPixelsTransparent(dst, src, n);
}
void CopyRowMirrored(MMRowState&, std::uint8_t* dst, const std::uint8_t* src, int n) {
  MMCopyPixelsMirrored(dst, src, n);
}

}  // namespace

MMRowRoutine MMChooseRowRoutine(const MMBlitDescriptor& blit, bool transparent) {
  if (blit.colourMap == nullptr) {
    if (blit.xStep == kOne) return transparent ? CopyRowTransparent : CopyRow;
    if (blit.xStep == -kOne) return transparent ? MMCopyPixelsMirroredTransparent : CopyRowMirrored;
    return transparent ? MMScaleRowTransparent : MMScaleRow;
  }
  if (blit.xStep == kOne) return transparent ? MMMapPixelsTransparent : MMMapPixels;
  if (blit.xStep == -kOne) return transparent ? MMMapPixelsMirroredTransparent : MMMapPixelsMirrored;
  return transparent ? MMMapScaledRowTransparent : MMMapScaledRow;
}

bool MMBlitStaysInside(const MMBlitDescriptor& blit, int width, int height) {
  if (blit.width <= 0 || blit.height <= 0) return true;
  // Positions advance evenly, so the first and last bound all the others, in either direction. The
  // 64-bit product keeps a large step times count from overflowing. Start 0, step 0x8000 and count
  // 10 end at 0x48000, which is pixel 4.
  auto inside = [](std::int32_t start, std::int32_t step, int count, int extent) {
    const std::int64_t first = std::int64_t{start} >> 16;
    const std::int64_t last = (std::int64_t{start} + std::int64_t{step} * (count - 1)) >> 16;
    return std::min(first, last) >= 0 && std::max(first, last) < extent;
  };
  return inside(blit.sourceX, blit.xStep, blit.width, width) &&
         inside(blit.sourceY, blit.yStep, blit.height, height);
}

void MMBlitPicture(const MMBlitDescriptor& blit, const MMPixelBuffer& source, bool transparent) {
  if (blit.width <= 0 || blit.height <= 0) return;
  const MMPoint start{static_cast<std::int16_t>(blit.sourceX >> 16),
                      static_cast<std::int16_t>(blit.sourceY >> 16)};
  const std::uint8_t* src = source.PixelAddress(start);
  std::uint8_t* dst = blit.destination;

  if (!transparent && blit.colourMap == nullptr && blit.xStep == kOne &&
      (blit.yStep == kOne || blit.yStep == -kOne)) {
    // A step of minus one row walks up from the starting row. The copy takes the gap from a row's
    // end to the next row's start, so stride 100 and width 30 give 70 going down and -130 going
    // up.
    const int srcStride = blit.yStep == kOne ? source.stride : -source.stride;
    MMCopyPixelRect(dst, src, blit.width, blit.destinationStride - blit.width, srcStride - blit.width,
                    blit.height);
    return;
  }

  MMRowState state;
  // The whole part of sourceX is already in src; only the fraction is left for the row routine.
  state.fraction = blit.sourceX & 0xFFFF;
  state.step = blit.xStep;
  state.map = blit.colourMap;
  const MMRowRoutine row = MMChooseRowRoutine(blit, transparent);

  if (blit.yStep == kOne || blit.yStep == -kOne) {
    const long srcStride = blit.yStep == kOne ? source.stride : -source.stride;
    for (int j = 0; j < blit.height; ++j) {
      row(state, dst, src, blit.width);
      dst += blit.destinationStride;
      src += srcStride;
    }
    return;
  }
  std::int32_t f = blit.sourceY & 0xFFFF;
  for (int j = 0; j < blit.height; ++j) {
    row(state, dst, src, blit.width);
    f += blit.yStep;
    // The unsigned comparison catches both a carry past one row and a negative f. With yStep
    // 0x8000 from 0, each source row is drawn twice. With -0x8000, f >> 16 is -1, so src moves up
    // a row and f becomes 0x8000.
    if (static_cast<std::uint32_t>(f) >= 0x10000u) {
      src += static_cast<long>(f >> 16) * source.stride;
      f &= 0xFFFF;
    }
    dst += blit.destinationStride;
  }
}
