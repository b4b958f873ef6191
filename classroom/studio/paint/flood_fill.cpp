// The scan-line flood fill: a span is filled, then walked up and down row by row, following the region while
// it stays connected; the starts of runs that branch off are kept as seeds in a fixed ring of 4096 entries.
// Filled pixels are marked in the mask, which is also what makes a pixel count as done.
#include <cstdlib>
#include <new>
#include <unordered_set>

#include "classroom/studio/paint/paint_picture.h"
#include "classroom/studio/paint/studio_palette.h"

namespace {

// Masking wraps an index only because the ring size is a power of two: 4095 + 1 becomes 0.
constexpr int kRingMask = PaintPicture::kQueueSize - 1;

// Packs y into the upper and x into the lower 16 bits, so (3, 2) becomes 0x20003. Neither may be
// negative.
std::int32_t Entry(int x, int y) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x));
}
int EntryX(std::int32_t e) {
  return static_cast<int>(static_cast<std::uint32_t>(e) & 0xFFFF);
}
int EntryY(std::int32_t e) {
  return static_cast<int>(static_cast<std::uint32_t>(e) >> 16);
}

// While the fill runs, right and bottom are inclusive; FloodFill makes them exclusive at its end.
void Include(MMRect& r, int x, int y) {
  if (x < r.left) r.left = static_cast<std::int16_t>(x);
  if (x > r.right) r.right = static_cast<std::int16_t>(x);
  if (y < r.top) r.top = static_cast<std::int16_t>(y);
  if (y > r.bottom) r.bottom = static_cast<std::int16_t>(y);
}

}  // namespace

void PaintPicture::SetFillReference(MMPoint seed, int tolerance, int reference, const MMPixelBuffer& pixels) {
  tolerance_ = tolerance;
  fillPalette_ = &StudioCanvasPalette(GetPalette());
  // A reference outside 0 to 255 means the fill spreads over pixels that resemble the seed. A
  // valid index turns the test round: the fill spreads over everything until it meets pixels that
  // resemble that colour.
  if (reference < 0 || reference >= 256) {
    seedMode_ = true;
    referenceIndex_ = *pixels.PixelAddress(seed);
    referenceColour_ = tolerance > 0 ? AverageColour(seed) : fillPalette_->entries[referenceIndex_];
  } else {
    seedMode_ = false;
    referenceIndex_ = static_cast<std::uint8_t>(reference);
    referenceColour_ = fillPalette_->entries[referenceIndex_];
  }
}

// The mask comes first, so a filled pixel is never fillable again and the walks come to an end.
// After that, seedMode_ is the answer for a pixel that resembles the reference, and its opposite
// for one that does not.
bool PaintPicture::IsFillable(const MMPixelBuffer& pixels, int x, int y) {
  if (mask_->IsSet(x, y)) return false;
  const std::uint8_t v = *pixels.PixelAddress({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  if (v == referenceIndex_) return seedMode_;
  // A negative tolerance compares indices only, and a blank pixel never resembles a reference
  // other than 0.
  if (tolerance_ < 0 || v == 0) return !seedMode_;
  const MMPaletteEntry& colour = fillPalette_->entries[v];
  const MMPaletteEntry average = AverageColour({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  auto differs = [this](int pixel, int mean, int reference) {
    // A channel differs only if both the pixel and its average are too far off. With tolerance 10
    // and reference 100, a pixel of 130 with an average of 108 still passes; one differing channel
    // is enough to reject.
    return std::abs(pixel - reference) > tolerance_ && std::abs(mean - reference) > tolerance_;
  };
  if (differs(colour.red, average.red, referenceColour_.red) ||
      differs(colour.green, average.green, referenceColour_.green) ||
      differs(colour.blue, average.blue, referenceColour_.blue)) {
    return !seedMode_;
  }
  return seedMode_;
}

// Does not look for room: the caller must make sure that pending_ is below kQueueSize.
void PaintPicture::Push(std::int32_t entry) {
  queue_[static_cast<std::size_t>(writeIndex_)] = entry;
  writeIndex_ = (writeIndex_ + 1) & kRingMask;
  ++pending_;
}

void PaintPicture::CompactFillQueue(const MMPixelBuffer& pixels) {
  // Entries already filled by another walk, and repeats of an earlier entry, give their places up.
  std::unordered_set<std::int32_t> seen;
  seen.reserve(static_cast<std::size_t>(pending_));
  int kept = 0;
  for (int i = 0; i < pending_; ++i) {
    const std::int32_t entry = queue_[static_cast<std::size_t>((readIndex_ + i) & kRingMask)];
    if (!seen.insert(entry).second) continue;
    if (!IsFillable(pixels, EntryX(entry), EntryY(entry))) continue;
    // `kept` never overtakes i, so writing in place cannot destroy an entry still to be read.
    // Pending A, B, A, C with B already filled becomes A, C.
    queue_[static_cast<std::size_t>((readIndex_ + kept) & kRingMask)] = entry;
    ++kept;
  }
  pending_ = kept;
  writeIndex_ = (readIndex_ + kept) & kRingMask;
}

// Seeds the fillable runs between `from` and `to`, both inclusive; an empty range does nothing.
// With 2 to 4 and 7 to 9 fillable in 0 to 9, the seeds are 2 and 7. The ring is compacted as soon
// as it is full, to win places for the next seeds.
void PaintPicture::PushRunStarts(const MMPixelBuffer& pixels, int from, int to, int y) {
  int x = from;
  while (x <= to && pending_ < kQueueSize) {
    if (!IsFillable(pixels, x, y)) {
      ++x;
      continue;
    }
    Push(Entry(x, y));
    if (pending_ == kQueueSize) CompactFillQueue(pixels);
    // One seed stands for its whole run.
    while (x <= to && IsFillable(pixels, x, y)) ++x;
  }
}

MMRect PaintPicture::FloodFill(MMPoint seed, int tolerance, int reference) {
  MMRect result{seed.x, seed.y, seed.x, seed.y};
  if (seed.x < 0 || seed.y < 0) return result;
  mask_->ClearAll();
  MMPixelBuffer pixels;
  LockPixels(pixels);
  const int width = pixels.width;
  const int height = pixels.height;
  if (seed.x >= width || seed.y >= height) {
    UnlockPixels();
    return result;
  }
  // This reads the pixel at the seed, so it has to follow the check against the buffer's size.
  SetFillReference(seed, tolerance, reference, pixels);
  try {
    queue_.assign(kQueueSize, 0);
  } catch (const std::bad_alloc&) {
    UnlockPixels();
    return {seed.x, seed.y, static_cast<std::int16_t>(seed.x + 1), static_cast<std::int16_t>(seed.y + 1)};
  }
  readIndex_ = 0;
  writeIndex_ = 0;
  pending_ = 0;
  Push(Entry(seed.x, seed.y));

  while (pending_ > 0) {
    const std::int32_t entry = queue_[static_cast<std::size_t>(readIndex_)];
    readIndex_ = (readIndex_ + 1) & kRingMask;
    --pending_;
    const int x = EntryX(entry);
    const int y = EntryY(entry);
    // Another walk may have filled this seed since it was pushed.
    if (!IsFillable(pixels, x, y)) continue;

    // The seed's span: leftwards from x - 1, then from x itself rightwards.
    int spanLeft = x;
    for (int i = x - 1; i >= 0 && IsFillable(pixels, i, y); --i) {
      mask_->Set(i, y);
      spanLeft = i;
    }
    int spanRight = x;
    for (int i = x; i < width && IsFillable(pixels, i, y); ++i) {
      mask_->Set(i, y);
      spanRight = i;
    }
    Include(result, spanLeft, y);
    Include(result, spanRight, y);

    for (const int direction : {-1, 1}) {
      // Each direction starts from the seed's span with its own copies, because the walk moves
      // both ends.
      int left = spanLeft;
      int right = spanRight;
      int row = y;
      // Each round fits the ends to the next row: an end on a fillable pixel moves outwards to the
      // edge of its run, any other moves inwards to the first fillable one. From 5 to 10 above a
      // row open from 3 to 7, the ends become 3 and 7. The walk stops at the buffer's edge or when
      // nothing fillable remains between the ends.
      for (;;) {
        row += direction;
        if (row < 0 || row >= height) break;
        while (left > 0 && IsFillable(pixels, left, row)) --left;
        while (left <= right && !IsFillable(pixels, left, row)) ++left;
        while (right < width - 1 && IsFillable(pixels, right, row)) ++right;
        while (right >= left && !IsFillable(pixels, right, row)) --right;
        if (right < left) break;
        Include(result, left, row);
        Include(result, right, row);
        int runEnd = left;
        for (int i = left; i < width && IsFillable(pixels, i, row); ++i) {
          mask_->Set(i, row);
          runEnd = i;
        }
        // Runs further along this row, and overhangs that turn back into the row the walk came from.
        PushRunStarts(pixels, runEnd + 1, right, row);
        // Pixels filled on the previous row are marked and so give no seeds; only open pixels
        // beside the old span do, where this row reaches further than the last.
        PushRunStarts(pixels, left, right, row - direction);
        // The walk goes on below the first run alone; the other runs wait in the ring.
        right = runEnd;
      }
    }
  }
  queue_.clear();
  queue_.shrink_to_fit();
  UnlockPixels();
  ++result.right;
  ++result.bottom;
  return result;
}

MMRect PaintPicture::FillWithColour(MMPoint seed, std::uint8_t colour, int tolerance, int reference,
                                    int opacity) {
  // FloodFill only marks the mask and changes no pixel. Painting has to wait until it is done,
  // since new colours would alter what IsFillable compares.
  const MMRect filled = FloodFill(seed, tolerance, reference);
  AdvanceStrokePhase();
  PaintMaskedColour(filled, colour, opacity);
  return filled;
}

MMRect PaintPicture::FillWithPattern(MMPoint seed, const MMPixelBuffer& pattern, int tolerance, int reference,
                                     int opacity) {
  // The rectangle limits the painting and the mask picks the pixels within it, so both must come
  // from this same fill.
  const MMRect filled = FloodFill(seed, tolerance, reference);
  AdvanceStrokePhase();
  PaintMaskedPattern(filled, pattern, opacity);
  return filled;
}
