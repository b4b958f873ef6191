/*
 * Checks the picture blitter and the low-level copy and fill routines against slow, plain models
 * of the same work. A blit descriptor carries source positions and steps in 16.16 fixed point;
 * Expected walks it one destination pixel at a time, and MMBlitPicture has to leave the same
 * bytes. Most destinations are larger than the area drawn and start at a known value, so a write
 * outside the area shows up as a difference. The remaining tests fix the sampled columns, the
 * order of transparency and mapping, long rows, odd start addresses, row gaps and backward
 * copying.
 */
#include "framework/graphics/blit_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/framework/graphics/graphics_test_support.h"

namespace {

// 1.0 in 16.16 fixed point: the upper bits count whole source pixels and the low 16 bits are the
// fraction, so 0x8000 is half a pixel.
constexpr std::int32_t kOne = 0x10000;

// A source image whose pixel values say where they came from; some are 0 (transparent).
struct Source {
  int width, height;
  std::vector<std::uint8_t> pixels;
  Source(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
    for (int y = 0; y < h; ++y) {
      // With at most 16 columns, 16 * y + x differs for each pixel, so a wrong row or column gives
      // a wrong value. At 12 x 12 the largest is 1 + 11 * 16 + 11 = 188, which still fits a byte.
      for (int x = 0; x < w; ++x)
        pixels[y * w + x] = ((x + y) % 5 == 0) ? 0 : static_cast<std::uint8_t>(1 + y * 16 + x);
    }
  }
  // The buffer points into `pixels`, so the Source has to outlive any use of it.
  MMPixelBuffer Buffer() {
    return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels.data(), width};
  }
  std::uint8_t At(long x, long y) const { return pixels[y * width + x]; }
};

// Rounds toward minus infinity, as an arithmetic shift by 16 does. A plain cast would round toward
// zero and turn -0.5 into column 0 instead of -1.
long FloorDiv(std::int64_t v) {
  return static_cast<long>(std::floor(static_cast<double>(v) / 65536.0));
}

// The meaning of a descriptor, written out pixel by pixel.
std::vector<std::uint8_t> Expected(const Source& src, const MMBlitDescriptor& d,
                                   std::vector<std::uint8_t> dst, int dstStride, bool transparent) {
  // `dst` came in by value, so the caller's buffer is unchanged and bytes outside the rectangle
  // keep their old contents in the result. Each position is multiplied out from the start rather
  // than accumulated.
  for (int j = 0; j < d.height; ++j) {
    for (int i = 0; i < d.width; ++i) {
      const std::uint8_t v = src.At(FloorDiv(d.sourceX + std::int64_t{i} * d.xStep),
                                    FloorDiv(d.sourceY + std::int64_t{j} * d.yStep));
      if (transparent && v == 0) continue;
      dst[j * dstStride + i] = d.colourMap ? d.colourMap[v] : v;
    }
  }
  return dst;
}

struct BlitCase {
  std::int32_t xStep, yStep, sourceX, sourceY;
  int width, height;
};

TEST(BlitPicture, EveryRoutineMatchesTheDescriptorsMeaning) {
  Source src(12, 12);
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(255 - i);
  // Each case has to stay inside the 12 x 12 source, since Source::At does no range check. The
  // mirrored stretch, for example, starts at 11.5 and ends at 11.5 - 19 * 0.5 = 2.0; the upward
  // one goes from just under row 12 to row 2.
  const BlitCase cases[] = {
      {kOne, kOne, 2 << 16, 3 << 16, 8, 6},            // fast path
      {kOne, -kOne, 0, 11 << 16, 12, 12},              // fast path reading upward
      {-kOne, kOne, 9 << 16, 0, 10, 4},                // mirrored
      {0x8000, kOne, 0x4000, 0, 20, 3},                // half step
      {0x18000, kOne, 0, 0, 7, 2},                     // one and a half
      {-0x8000, kOne, (11 << 16) + 0x8000, 0, 20, 2},  // mirrored and stretched
      {kOne, 0x8000, 0, 0x4000, 12, 20},               // rows repeated
      {kOne, 0x20000, 0, 0, 12, 6},                    // every other row
      {kOne, -0x8000, 0, (11 << 16) + 0xFFFF, 5, 20},  // upward at half speed
      {0x18000, 0x18000, 0x8000, 0x8000, 7, 7},
  };
  for (const BlitCase& c : cases) {
    for (int transparent = 0; transparent < 2; ++transparent) {
      for (int mapped = 0; mapped < 2; ++mapped) {
        // Wider than the widest case (20) and, with 24 rows, taller than the tallest, so 0xAA
        // bytes remain to the right and below. Comparing the whole buffer then covers stray writes
        // too.
        const int stride = 40;
        std::vector<std::uint8_t> dst(static_cast<std::size_t>(stride * 24), 0xAA);
        MMBlitDescriptor d = DescriptorOver(dst.data(), c.width, c.height, stride);
        d.xStep = c.xStep;
        d.yStep = c.yStep;
        d.sourceX = c.sourceX;
        d.sourceY = c.sourceY;
        d.colourMap = mapped ? map : nullptr;
        // The model has to run before the blit, because it starts from the untouched destination.
        const auto expected = Expected(src, d, dst, stride, transparent != 0);
        MMBlitPicture(d, src.Buffer(), transparent != 0);
        EXPECT_EQ(dst, expected) << "x step " << c.xStep << " y step " << c.yStep << " transparent "
                                 << transparent << " mapped " << mapped;
      }
    }
  }
}

TEST(BlitPicture, ScaledColumnsFollowTheStep) {
  Source src(16, 1);
  for (int x = 0; x < 16; ++x) src.pixels[x] = static_cast<std::uint8_t>(x + 1);
  // Returns the source column that each destination pixel was read from. The row holds column + 1,
  // so subtracting 1 from a drawn byte gives the column back.
  auto columns = [&](std::int32_t step, std::int32_t start, int n) {
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(n));
    MMBlitDescriptor d = DescriptorOver(dst.data(), n, 1, n);
    d.xStep = step;
    d.sourceX = start;
    MMBlitPicture(d, src.Buffer(), false);
    std::vector<int> out;
    for (auto v : dst) out.push_back(v - 1);
    return out;
  };
  EXPECT_EQ(columns(-kOne, 9 << 16, 10), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // Positions 0.25, 0.75, 1.25, 1.75, 2.25 and 2.75 round down to each column twice.
  EXPECT_EQ(columns(0x8000, 0x4000, 6), (std::vector<int>{0, 0, 1, 1, 2, 2}));
  // Positions 0, 1.5, 3, 4.5 and 6: the fraction is dropped, so columns 2 and 5 are skipped.
  EXPECT_EQ(columns(0x18000, 0, 5), (std::vector<int>{0, 1, 3, 4, 6}));
}

TEST(BlitPicture, TransparencyTestsTheSourceBeforeMapping) {
  std::uint8_t row[4] = {0, 7, 0, 9};
  const MMPixelBuffer src{4, 1, row, 4};
  std::uint8_t map[256];
  // Index 0 maps to 100. If the map were applied before the transparency test, no pixel would
  // count as transparent and the 1s in `dst` would be overwritten.
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i + 100);
  for (std::int32_t step : {kOne, -kOne, 0x8000}) {
    std::uint8_t dst[4] = {1, 1, 1, 1};
    MMBlitDescriptor d = DescriptorOver(dst, 4, 1, 4);
    d.xStep = step;
    // The mirrored run starts at the last column and ends at 0; the others start at 0.
    d.sourceX = step == -kOne ? (3 << 16) : 0;
    d.colourMap = map;
    MMBlitPicture(d, src, true);
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t v = row[(d.sourceX + i * step) >> 16];
      EXPECT_EQ(dst[i], v == 0 ? 1 : v + 100) << "step " << step << " pixel " << i;
    }
  }
}

TEST(BlitPicture, RowsWiderThanTheOldRowBufferAreWhole) {
  // A print band is 2400 pixels wide; the two-pass routines must hold the whole row.
  const int width = 2400;
  std::vector<std::uint8_t> src(width);
  // Values run from 1 to 251, so no source pixel is transparent and each destination byte has to
  // be written.
  for (int i = 0; i < width; ++i) src[i] = static_cast<std::uint8_t>(i % 251 + 1);
  std::vector<std::uint8_t> dst(width, 0);
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i ^ 0x5A);
  MMBlitDescriptor d = DescriptorOver(dst.data(), width, 1, width);
  d.xStep = 0xFFFF;  // just under 1.0: the mapped scaled routine
  d.colourMap = map;
  MMBlitPicture(d, {static_cast<std::int16_t>(width), 1, src.data(), width}, true);
  // Pixel 0 and pixel 1 both read column 0, and from there the source lags by one, so pixel 2399
  // reads column 2398.
  for (int i = 0; i < width; ++i) ASSERT_EQ(dst[i], map[src[(std::int64_t{i} * 0xFFFF) >> 16]]) << i;
}

TEST(PixelRoutines, CopiesAndFillsAtEveryAlignmentMatchAPlainLoop) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> source(128);
  for (auto& b : source) b = static_cast<std::uint8_t>(random());
  for (int offset = 0; offset < 4; ++offset) {
    // The lengths sit on and beside multiples of 16 and 32, where a block loop hands over to its
    // tail; 0 must write nothing. The largest span ends at 3 + 100 = 103, leaving guard bytes up
    // to 140.
    for (int n : {0, 1, 3, 15, 16, 17, 31, 32, 33, 64, 100}) {
      std::vector<std::uint8_t> dst(140, 0xEE);
      MMCopyPixels(dst.data() + offset, source.data(), n);
      for (int i = 0; i < 140; ++i) {
        const bool inside = i >= offset && i < offset + n;
        ASSERT_EQ(dst[i], inside ? source[i - offset] : 0xEE) << "copy n " << n << " offset " << offset;
      }
      std::vector<std::uint8_t> filled(140, 0xEE);
      MMFillBytes(filled.data() + offset, 0x42, n);
      for (int i = 0; i < 140; ++i) {
        ASSERT_EQ(filled[i], (i >= offset && i < offset + n) ? 0x42 : 0xEE) << "fill n " << n;
      }
    }
  }
}

TEST(PixelRoutines, RectanglesAdvanceByTheirGaps) {
  std::vector<std::uint8_t> src(10 * 6);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> dst(8 * 5, 0);
  // Three rows of 4 bytes from column 1 of the 10-wide source into column 2 of the 8-wide destination.
  MMCopyPixelRect(dst.data() + 2, src.data() + 1, 4, 8 - 4, 10 - 4, 3);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = y < 3 && x >= 2 && x < 6;
      EXPECT_EQ(dst[y * 8 + x], inside ? src[y * 10 + x - 1] : 0) << x << "," << y;
    }
  }
  // The gap counts from the end of one row to the start of the next: 2 written + 6 skipped = 8,
  // one destination row. The fill therefore covers bytes 8, 9, 16 and 17.
  MMFillRect(dst.data() + 8, 9, 2, 6, 2);
  EXPECT_EQ(dst[8], 9);
  EXPECT_EQ(dst[9], 9);
  EXPECT_EQ(dst[16], 9);
  EXPECT_EQ(dst[17], 9);
  EXPECT_EQ(dst[10], src[1 * 10 + 1]);  // the copied pixels beside the fill stay
  EXPECT_EQ(dst[24], 0);                // the third row is past the fill
}

TEST(PixelRoutines, BackwardCopyLaysTheSourceRightToLeft) {
  const std::uint8_t src[3] = {1, 2, 3};
  std::uint8_t dst[5] = {0, 0, 0, 0, 0};
  // The destination pointer is one past the first byte written: the copy fills dst[3] down to
  // dst[1] and leaves dst[4] alone.
  MMCopyPixelsBackward(dst + 4, src, 3);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[1], 3);
  EXPECT_EQ(dst[2], 2);
  EXPECT_EQ(dst[3], 1);
  EXPECT_EQ(dst[4], 0);
}

}  // namespace
