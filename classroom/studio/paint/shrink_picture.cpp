// The box average: every source pixel adds its colour to the target pixel its centre maps to.
#include <cstdint>
#include <new>
#include <vector>

#include "classroom/studio/paint/picture_scaling.h"

namespace {

// The running sum for one target column, cleared and used again for each target row.
struct BoxSum {
  std::int32_t red = 0, green = 0, blue = 0;
  std::int16_t opaque = 0;  // negative: a keep pixel fell here
  std::int16_t transparent = 0;
};

// Target index of source index i when `sourceSize` pixels map onto `targetSize`.
int TargetOf(int i, int sourceSize, int targetSize) {
  // The half places the pixel's centre. For 10 pixels onto 4 the ratio is 2.5, so index 1 gives
  // 0.6 and lands in 0, while index 2 gives 1.0 and lands in 1; the boxes hold 2, 3, 2 and 3
  // pixels.
  const double ratio = static_cast<double>(sourceSize) / targetSize;
  const int t = static_cast<int>((i + 0.5) / ratio);
  return t < targetSize ? t : targetSize - 1;
}

// The count must not be 0, which the caller checks. Counts 2, 4 and 8 truncate; the default adds a
// quarter of the count first, so over 9 pixels a sum of 15 gives 1 and 16 gives 2.
int Average(std::int32_t sum, int count) {
  switch (count) {
    case 1:
      return sum;
    case 2:
      return sum >> 1;
    case 4:
      return sum >> 2;
    case 8:
      return sum >> 3;
    default:
      return (sum + count / 4) / count;
  }
}

}  // namespace

int ShrinkPicture(ColourMatcher& matcher, const MMPixelBuffer& source, const MMPalette& sourcePalette,
                  int transparentIndex, const MMPixelBuffer& target, int keepIndex) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return 0;
  std::vector<BoxSum> sums;
  std::vector<int> columnTarget;
  // Both tables are allocated before anything is written, so a shortage of memory leaves the
  // target untouched.
  try {
    sums.resize(static_cast<std::size_t>(target.width));
    columnTarget.resize(static_cast<std::size_t>(source.width));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int i = 0; i < source.width; ++i)
    columnTarget[static_cast<std::size_t>(i)] = TargetOf(i, source.width, target.width);
  // A keepIndex of -1 stays negative here and can equal no 8-bit pixel, which switches the keep
  // test off.
  const auto keep = static_cast<std::int16_t>(keepIndex);
  int sourceRow = 0;
  for (int ty = 0; ty < target.height; ++ty) {
    for (BoxSum& s : sums) s = {};
    // sourceRow carries on from one target row to the next. This works because TargetOf never
    // decreases as the index grows, so each source row is read once.
    for (; sourceRow < source.height && TargetOf(sourceRow, source.height, target.height) == ty;
         ++sourceRow) {
      const std::uint8_t* row = source.PixelAddress({0, static_cast<std::int16_t>(sourceRow)});
      for (int x = 0; x < source.width; ++x) {
        BoxSum& s = sums[static_cast<std::size_t>(columnTarget[static_cast<std::size_t>(x)])];
        // One keep pixel settles the whole box, so the rest of its pixels are ignored.
        if (s.opaque < 0) continue;
        const std::uint8_t pixel = row[x];
        if (pixel == keep) {
          s.opaque = -1;
        } else if (pixel == transparentIndex) {
          ++s.transparent;
        } else {
          const MMPaletteEntry& e = sourcePalette.entries[pixel];
          s.red += e.red;
          s.green += e.green;
          s.blue += e.blue;
          ++s.opaque;
        }
      }
    }
    std::uint8_t* out = target.PixelAddress({0, static_cast<std::int16_t>(ty)});
    for (int tx = 0; tx < target.width; ++tx) {
      const BoxSum& s = sums[static_cast<std::size_t>(tx)];
      if (s.opaque < 0) {
        out[tx] = static_cast<std::uint8_t>(keepIndex);
      } else if (s.opaque < s.transparent) {
        // Transparent wins only when it outnumbers the opaque pixels; at 2 against 2 the colour is
        // averaged from the 2 opaque ones.
        const int excluded = matcher.ExcludedIndex();
        out[tx] = static_cast<std::uint8_t>(excluded < 0 ? 0 : excluded);
      } else if (s.opaque > 0) {
        const std::uint16_t index =
            matcher.Match(Average(s.red, s.opaque), Average(s.green, s.opaque), Average(s.blue, s.opaque));
        // A match of 256 or more is not an index, and the target pixel keeps its old value.
        if (index < 256) out[tx] = static_cast<std::uint8_t>(index);
      }
    }
  }
  return 1;
}
