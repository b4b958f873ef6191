// The area-weighted scaler: each source pixel covers a span of target positions in 16.16 fixed point and
// hands every target pixel it touches its share of the area.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "classroom/studio/paint/colour_blender.h"
#include "classroom/studio/paint/picture_scaling.h"

std::int32_t FixedMul(std::int32_t a, std::int32_t b) {
  // The product is formed in 64 bits because two 16.16 values overflow 32. Half times half is
  // 0x8000 * 0x8000 >> 16 = 0x4000, a quarter.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(a) * b) >> 16);
}

std::int32_t FixedDiv(std::int32_t a, std::int32_t b) {
  // A zero divisor gives 0 instead of a division fault.
  if (b == 0) return 0;
  return static_cast<std::int32_t>((static_cast<std::int64_t>(a) << 16) / b);
}

namespace {

constexpr std::int32_t kOne = 0x10000;

// The target positions one source pixel covers, and the weights of its first and last target pixel.
struct Span {
  // Both ends are inclusive. When first equals last, firstWeight holds the whole weight and
  // lastWeight stays 0.
  int first = 0;
  int last = 0;
  std::int32_t firstWeight = 0;
  std::int32_t lastWeight = 0;
};

// Works out the spans along one axis; the source size must be above zero because it divides. For 3
// source pixels onto 2 targets, step is 131072 / 3 = 43690. Pixel 0 gives target 0 all 43690,
// pixel 1 gives 21846 to target 0 and 21844 to target 1, and pixel 2 gives target 1 43690. Target
// 0 so receives 65536, exactly one, and target 1 receives 65534 because step was rounded down.
std::vector<Span> BuildSpans(int sourceSize, int targetSize) {
  std::vector<Span> spans(static_cast<std::size_t>(sourceSize));
  const std::int64_t step = (static_cast<std::int64_t>(targetSize) << 16) / sourceSize;
  for (int i = 0; i < sourceSize; ++i) {
    const std::int64_t start = i * step;
    const std::int64_t end = (i + 1) * step;
    Span& s = spans[static_cast<std::size_t>(i)];
    s.first = static_cast<int>(start >> 16);
    s.last = static_cast<int>(end >> 16);
    // An end exactly on the far edge would name a pixel past the target. From 2 to 4 pixels, the
    // second span ends at 262144, which is position 4; it is pulled back to 3 and its last weight
    // comes out as a full 65536.
    if (s.last >= targetSize) s.last = targetSize - 1;
    if (s.first == s.last) {
      s.firstWeight = static_cast<std::int32_t>(step);
    } else {
      s.firstWeight = static_cast<std::int32_t>((static_cast<std::int64_t>(s.first + 1) << 16) - start);
      s.lastWeight = static_cast<std::int32_t>(end - (static_cast<std::int64_t>(s.last) << 16));
    }
  }
  return spans;
}

// The running sums for one target column. Colours are 16.16 values already multiplied by their
// weights, and opaque and transparent hold the covered area of each kind, about kOne together for
// a full pixel.
struct Accumulator {
  std::int64_t red = 0, green = 0, blue = 0;
  std::int32_t opaque = 0;
  std::int32_t transparent = 0;
  std::int32_t keep = 0;
};

class PictureScaler {
 public:
  PictureScaler(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette& palette,
                int transparentIndex, const MMPixelBuffer& target, int keepIndex)
      : source_(source),
        palette_(palette),
        transparent_(transparentIndex),
        target_(target),
        keep_(static_cast<std::int16_t>(keepIndex)),
        columns_(BuildSpans(source.width, target.width)),
        rows_(BuildSpans(source.height, target.height)),
        sums_(static_cast<std::size_t>(target.width)) {
    blender_.Init(&matcher);
  }

  // Walks the source rows once from top to bottom. The sums carry over from one source row to the
  // next while both touch the same target row, and a target row is written once its last
  // contribution is in. Each write must be followed by Clear before other weights are added, or
  // rows would mix.
  void Run() {
    for (int r = 0; r < source_.height; ++r) {
      const Span& span = rows_[static_cast<std::size_t>(r)];
      AccumulateRow(r, span.firstWeight);
      if (span.first != span.last) {
        // The upper part of this source row completes the target row, which may already hold
        // shares from earlier source rows.
        EmitRow(span.first);
        Clear();
        // Target rows strictly inside the span are covered by this source row alone, so one
        // accumulation at full weight serves them all. For a span from 2 to 9, rows 3 to 6 are
        // matched, then 7 is copied from 3 and 8 from 4.
        if (span.last - span.first > 1) {
          AccumulateRow(r, kOne);
          for (int t = span.first + 1; t <= span.first + 4 && t < span.last; ++t) EmitRow(t);
          Clear();
          // The diffusion pattern repeats every four rows: the rest are copies.
          for (int t = span.first + 5; t < span.last; ++t) CopyRow(t, t - 4);
        }
        // The lower part opens the last target row, and following source rows may still add to it.
        AccumulateRow(r, span.lastWeight);
      }
      // The last-row test comes first so that r + 1 stays inside rows_. When shrinking, several
      // source rows share one target row and nothing is written until the next one starts beyond
      // it.
      if (r == source_.height - 1 || rows_[static_cast<std::size_t>(r + 1)].first > span.last) {
        EmitRow(span.last);
        Clear();
      }
    }
  }

 private:
  void Add(int column, std::uint8_t pixel, std::int32_t weight) {
    Accumulator& a = sums_[static_cast<std::size_t>(column)];
    // The keep index is tested first, so it wins if it equals the transparent index. Pixels are
    // 0-255, so an index of -1 turns its test off.
    if (pixel == keep_) {
      ++a.keep;
      a.opaque += weight;
    } else if (pixel == transparent_) {
      a.transparent += weight;
    } else {
      const MMPaletteEntry& e = palette_.entries[pixel];
      a.opaque += weight;
      // A red of 200 at half weight adds 100 << 16.
      a.red += FixedMul(e.red << 16, weight);
      a.green += FixedMul(e.green << 16, weight);
      a.blue += FixedMul(e.blue << 16, weight);
    }
  }

  void AccumulateRow(int row, std::int32_t rowWeight) {
    const std::uint8_t* pixels = source_.PixelAddress({0, static_cast<std::int16_t>(row)});
    for (int x = 0; x < source_.width; ++x) {
      const Span& span = columns_[static_cast<std::size_t>(x)];
      // The share of a corner is the product of its column and row weights: half by half gives a
      // quarter. Columns strictly inside the span are fully covered, so they take the row weight
      // unchanged.
      Add(span.first, pixels[x], FixedMul(span.firstWeight, rowWeight));
      if (span.first == span.last) continue;
      for (int t = span.first + 1; t < span.last; ++t) Add(t, pixels[x], rowWeight);
      Add(span.last, pixels[x], FixedMul(span.lastWeight, rowWeight));
    }
  }

  void EmitRow(int row) {
    std::uint8_t* out = target_.PixelAddress({0, static_cast<std::int16_t>(row)});
    for (int x = 0; x < target_.width; ++x) {
      const Accumulator& a = sums_[static_cast<std::size_t>(x)];
      // A single keep pixel among the contributors decides the target pixel, whatever the other
      // weights are.
      if (a.keep > 0) {
        out[x] = static_cast<std::uint8_t>(keep_);
      } else if (a.transparent < a.opaque) {
        std::int64_t red = a.red, green = a.green, blue = a.blue;
        if (a.transparent > 0) {
          // Part of the area was transparent: the colour is the average over the opaque part only.
          const std::int32_t scale = FixedDiv(kOne, a.opaque);
          // With half the area opaque, scale is 2.0 in fixed point, so a sum of 100 becomes a red
          // of 200. Without this, edges next to transparent parts would darken.
          red = (red * scale) >> 16;
          green = (green * scale) >> 16;
          blue = (blue * scale) >> 16;
        }
        // Adding 0x8000 rounds each channel to the nearest whole value. The target position goes
        // along because the match is dithered, and a result of 256 or more is stored as 0.
        const std::uint16_t index = blender_.MatchDithered(
            static_cast<int>((red + 0x8000) >> 16), static_cast<int>((green + 0x8000) >> 16),
            static_cast<int>((blue + 0x8000) >> 16),
            {static_cast<std::int16_t>(x), static_cast<std::int16_t>(row)});
        out[x] = index < 256 ? static_cast<std::uint8_t>(index) : 0;
      } else {
        // A tie between opaque and transparent area also ends here.
        out[x] = 0;
      }
    }
  }

  void CopyRow(int to, int from) {
    std::memcpy(target_.PixelAddress({0, static_cast<std::int16_t>(to)}),
                target_.PixelAddress({0, static_cast<std::int16_t>(from)}),
                static_cast<std::size_t>(target_.width));
  }

  void Clear() { std::fill(sums_.begin(), sums_.end(), Accumulator{}); }

  // The buffers and the palette are held by reference, so they must outlive the scaler.
  const MMPixelBuffer& source_;
  const MMPalette& palette_;
  int transparent_;
  const MMPixelBuffer& target_;
  std::int16_t keep_;
  std::vector<Span> columns_;
  std::vector<Span> rows_;
  std::vector<Accumulator> sums_;
  ColourBlender blender_;
};

}  // namespace

int AreaScalePicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette& sourcePalette,
                     int transparentIndex, const MMPixelBuffer& target, int keepIndex) {
  // Empty sizes are refused before the spans are built, since BuildSpans divides by the source
  // size.
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return 0;
  try {
    PictureScaler scaler(matcher, source, sourcePalette, transparentIndex, target, keepIndex);
    scaler.Run();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int ScalePicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette* sourcePalette,
                 int transparentIndex, const MMPixelBuffer& target, int keepIndex) {
  // Without a palette of its own, the source is read through the matcher's.
  const MMPalette& palette = sourcePalette != nullptr ? *sourcePalette : matcher.Palette();
  // Both axes must shrink to half or less: 200 by 200 goes to ShrinkPicture for 100 by 100, but to
  // the area scaler for 100 by 101.
  if (source.width >= 2 * target.width && source.height >= 2 * target.height) {
    return ShrinkPicture(matcher, source, palette, transparentIndex, target, keepIndex);
  }
  return AreaScalePicture(matcher, source, palette, transparentIndex, target, keepIndex);
}
