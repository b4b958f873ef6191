/*
 * Checks, decodes, draws and encodes run-length pictures. MMRleImage validates the head and row
 * table once, so later row lookups go unchecked, while the codes are bounded by End() as they are
 * read. Decoding hands pieces to an output object that draws them forward, draws them backward or
 * only records them; the wide decoder writes its row itself. MMRleBlit draws unscaled, unmapped
 * rows straight to the destination and sends the others through a row buffer.
 */
#include "framework/codecs/rle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/codecs/rle_repeated_rows.h"
#include "framework/codecs/rle_row_walk.h"
#include "framework/codecs/rle_wide_rows.h"
#include "framework/graphics/pixel_routines.h"
#include "platform/files/byte_reader.h"

namespace {

using mm_rle::FillPiece;

struct Backward {
  std::uint8_t* dstEnd;
  void Run(int offset, int count, std::uint8_t value) {
    FillPiece(dstEnd - offset - count, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    MMCopyPixelsBackward(dstEnd - offset, bytes, count);
  }
};

// Records a row's drawn pieces (where a decode would write them) instead of drawing them.
struct PieceRecorder {
  MMRleRepeatedRows* repeats;
  int width;  // of the destination row, for pieces drawn right to left
  void Run(int offset, int count, std::uint8_t) { repeats->AddPiece(offset, count); }
  void Literal(int offset, const std::uint8_t*, int count) { repeats->AddPiece(offset, count); }
};

// The same pieces mirrored: offset 0 is the row's last pixel.
struct MirroredPieceRecorder {
  // In a row of width 10, offset 2 and count 3 become offset 5, the place where Backward draws
  // them, so Redraw needs no mirrored case.
  PieceRecorder& forward;
  void Run(int offset, int count, std::uint8_t) {
    forward.repeats->AddPiece(forward.width - offset - count, count);
  }
  void Literal(int offset, const std::uint8_t*, int count) {
    forward.repeats->AddPiece(forward.width - offset - count, count);
  }
};

template <class Out>
const std::uint8_t* Walk(const std::uint8_t* codes, const std::uint8_t* end, int from, int to, Out& out) {
  return from == 0 ? mm_rle::WalkRowFromStart(codes, end, to, out)
                   : mm_rle::WalkRow(codes, end, from, to, out);
}

// Row decoders returning one past the last code byte read (nullptr: the row ran into the item's end).
// `wide`: with byte-masked stores (mm_rle::HasWideRows).
const std::uint8_t* DecodeForward(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                                  std::uint8_t* dst, bool wide) {
  if (from == 0 && wide) return mm_rle::DecodeRowFromStartWide(codes, end, to, dst);
  mm_rle::ForwardPieces out{dst};
  return Walk(codes, end, from, to, out);
}

const std::uint8_t* DecodeForward(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                                  PieceRecorder& recorder) {
  return Walk(codes, end, from, to, recorder);
}

const std::uint8_t* DecodeBackward(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                                   std::uint8_t* dstEnd) {
  Backward out{dstEnd};
  return Walk(codes, end, from, to, out);
}

const std::uint8_t* DecodeBackward(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                                   PieceRecorder& recorder) {
  MirroredPieceRecorder out{recorder};
  return Walk(codes, end, from, to, out);
}

}  // namespace

std::uint32_t MMRleRowOffset(const std::uint8_t* picture, int y) {
  const std::uint16_t flags = plat::load_le16(picture + 4);
  const std::uint8_t* table = picture + MMRleImage::kHeadSize;
  if (flags & MMRleImage::kFlagLongRowTable) return plat::load_le32(table + 4L * y);
  return plat::load_le16(table + 2L * y);
}

// Each early return leaves valid_ false and the size 0, though flags_ may already be set, so ask
// IsValid first.
MMRleImage::MMRleImage(std::span<const std::uint8_t> item, int expectedWidth, int expectedHeight)
    : item_(item) {
  if (item.size() < kHeadSize) return;
  const auto width = static_cast<std::int16_t>(plat::load_le16(item.data()));
  const auto height = static_cast<std::int16_t>(plat::load_le16(item.data() + 2));
  flags_ = plat::load_le16(item.data() + 4);
  if (width <= 0 || height <= 0) return;
  if ((expectedWidth >= 0 && width != expectedWidth) || (expectedHeight >= 0 && height != expectedHeight))
    return;
  const std::size_t entry = (flags_ & kFlagLongRowTable) ? 4 : 2;
  if (kHeadSize + entry * static_cast<std::size_t>(height) > item.size()) return;
  for (int y = 0; y < height; ++y) {
    // This guarantees only a row's first code byte; the decoders check the rest against the end.
    if (MMRleRowOffset(item.data(), y) >= item.size()) return;
  }
  width_ = width;
  height_ = height;
  valid_ = true;
}

const std::uint8_t* MMRleImage::RowCodes(int y) const {
  return item_.data() + MMRleRowOffset(item_.data(), y);
}

std::uint8_t MMRleGetPixel(const MMRleImage& picture, MMPoint p) {
  if (!picture.IsValid() || p.x < 0 || p.y < 0 || p.x >= picture.Width() || p.y >= picture.Height()) return 0;
  // Zero runs write nothing, so the 0 set here is the answer for them and for a row that ends
  // early.
  std::uint8_t pixel = 0;
  MMRleDecodeRow(picture.RowCodes(p.y), picture.End(), p.x, p.x, &pixel);
  return pixel;
}

bool MMRleDecodeRow(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                    std::uint8_t* destination) {
  return DecodeForward(codes, end, from, to, destination, mm_rle::HasWideRows()) != nullptr;
}

void MMRleDecodeRowMirrored(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                            std::uint8_t* destinationEnd) {
  DecodeBackward(codes, end, from, to, destinationEnd);
}

void MMRleBlit(const MMBlitDescriptor& blit, const MMRleImage& picture) {
  if (!picture.IsValid() || blit.width <= 0 || blit.height <= 0) return;
  const std::int64_t sx = blit.sourceX;
  std::int64_t first = sx >> 16;
  // Positions are 16.16 fixed point, widened to 64 bits before multiplying. From 0.5 with step 1.5
  // and width 4, the last position is 5.0, so columns 0 to 5 are decoded.
  std::int64_t last = (sx + static_cast<std::int64_t>(blit.xStep) * (blit.width - 1)) >> 16;
  if (first > last) std::swap(first, last);
  // A descriptor that reaches outside the picture is refused rather than read past the rows.
  if (first < 0 || last >= picture.Width()) return;
  const int from = static_cast<int>(first);
  const int to = static_cast<int>(last);
  const int span = to - from + 1;
  const bool transparent = picture.IsTransparent();
  const bool mapped = blit.colourMap != nullptr;
  const bool unit = blit.xStep == MMBlitDescriptor::kOne;
  const bool mirrored = blit.xStep == -MMBlitDescriptor::kOne;
  const bool straight = !mapped && (unit || mirrored);
  const std::uint8_t* end = picture.End();

  MMRowState state;
  // Relative to the buffer, whose pixel 0 is column `first`: with sourceX 5.0, step -0.5 and width
  // 5, the span is columns 3 to 5 and the fraction starts at 2.0.
  state.fraction = static_cast<std::int32_t>(sx - (first << 16));
  state.step = blit.xStep;
  state.map = blit.colourMap;
  std::uint8_t* buffer = straight ? nullptr : state.RowBuffer(span);

  // A row that repeats the last one decoded is not decoded again: a straight draw copies its pieces from the
  // destination row they were drawn to (unless the rows overlap), a buffer draw finds it still in the buffer.
  MMRleRepeatedRows repeats;
  // With stride 100 and width 120, each row would overwrite the last 20 pixels of the one before,
  // so nothing could be copied from it. The absolute value admits negative strides.
  const bool rowsApart = std::abs(static_cast<std::int64_t>(blit.destinationStride)) >= blit.width;
  const bool wide = mm_rle::HasWideRows();

  auto drawStraight = [&](const std::uint8_t* codes, std::uint8_t* dst) {
    const bool repeated = rowsApart && repeats.Repeats(codes, end);
    if (repeated) {
      // Pieces are recorded at the first repeat only, so rows without a repeat don't pay for the
      // second walk.
      if (!repeats.HasPieces()) {
        PieceRecorder recorder{&repeats, blit.width};
        if (mirrored) {
          DecodeBackward(repeats.Codes(), end, from, to, recorder);
        } else {
          DecodeForward(repeats.Codes(), end, from, to, recorder);
        }
        repeats.PiecesKnown();
      }
      if (repeats.CanRedraw()) {
        repeats.Redraw(dst, wide);
        return;
      }
    }
    const std::uint8_t* readEnd = mirrored ? DecodeBackward(codes, end, from, to, dst + blit.width)
                                           : DecodeForward(codes, end, from, to, dst, wide);
    // Remembering a repeat would discard the recorded pieces and force another walk at the next
    // one.
    if (!repeated) repeats.Remember(codes, readEnd, dst);
  };
  // A buffer decoder's row; the buffer still holds a repeated row.
  auto decodeToBuffer = [&](const std::uint8_t* codes) {
    if (repeats.Repeats(codes, end)) return;
    // Zero runs and rows that end early leave pixels unwritten, which would otherwise show the
    // previous row.
    MMFillBytes(buffer, 0, span);
    const std::uint8_t* readEnd = mirrored ? DecodeBackward(codes, end, from, to, buffer + span)
                                           : DecodeForward(codes, end, from, to, buffer, wide);
    if (mapped) {
      // Mapped once per decode, before the row is remembered, so a repeat finds mapped pixels and
      // must not map them again. Cleared pixels become colourMap[0].
      for (int i = 0; i < span; ++i) buffer[i] = blit.colourMap[buffer[i]];
    }
    repeats.Remember(codes, readEnd, buffer);
  };
  auto finish = [&](std::uint8_t* dst) {
    if (unit || mirrored) {
      if (transparent) {
        MMCopyPixelsTransparent(dst, buffer, blit.width);
      } else {
        MMCopyPixels(dst, buffer, blit.width);
      }
    } else if (transparent) {
      MMScaleRowTransparent(state, dst, buffer, blit.width);
    } else {
      MMScaleRow(state, dst, buffer, blit.width);
    }
  };

  // With a whole step the fraction of sourceY never carries, so r can advance by itself. A step of
  // 0.5 from 0 takes rows 0, 0, 1, 1, where each second one is a repeat.
  const bool wholeRows = (blit.yStep & 0xFFFF) == 0;
  std::int64_t ys = blit.sourceY;
  std::int64_t r = blit.sourceY >> 16;
  std::uint8_t* dst = blit.destination;
  for (int j = 0; j < blit.height; ++j) {
    if (!wholeRows) r = ys >> 16;
    // Rows are checked as they come, unlike columns: the first one outside ends the draw, and
    // those already drawn stay.
    if (r < 0 || r >= picture.Height()) return;
    const std::uint8_t* codes = picture.RowCodes(static_cast<int>(r));
    if (straight) {
      drawStraight(codes, dst);
    } else {
      decodeToBuffer(codes);
      finish(dst);
    }
    dst += blit.destinationStride;
    if (wholeRows) {
      r += blit.yStep >> 16;
    } else {
      ys += blit.yStep;
    }
  }
}

// Zero and non-zero spans alternate until the pixels or the limit run out. With threshold 2,
// pixels 5 5 5 7 give 02 05 00 07. No end-of-row code is written, since the codes cover all n
// pixels. On failure, output may hold part of the row.
std::int32_t MMRleEncodeRow(const std::uint8_t* row, std::uint8_t* output, int n, int threshold,
                            std::int32_t limit) {
  std::int32_t written = 0;
  bool fits = true;
  auto emitRun = [&](int count, std::uint8_t value) {
    while (count > 0 && fits) {
      // A run code counts to 128 at most, so 300 pixels become 128, 128 and 44: codes 7F, 7F, 2B.
      const int chunk = std::min(count, 128);
      if (written + 2 > limit) {
        fits = false;
        return;
      }
      if (output != nullptr) {
        output[written] = static_cast<std::uint8_t>(chunk - 1);
        output[written + 1] = value;
      }
      written += 2;
      count -= chunk;
    }
  };
  auto emitLiteral = [&](const std::uint8_t* bytes, int count) {
    while (count > 0 && fits) {
      const int chunk = std::min(count, 128);
      // A literal of one would get code 7F, which reads as a run of 128, so a single pixel goes
      // out as a run of 1.
      if (chunk == 1) {
        emitRun(1, bytes[0]);
      } else {
        if (written + 1 + chunk > limit) {
          fits = false;
          return;
        }
        if (output != nullptr) {
          // Counts 2 to 128 give 80 to FE, staying clear of the end-of-row code FF.
          output[written] = static_cast<std::uint8_t>(chunk + 126);
          std::copy(bytes, bytes + chunk, output + written + 1);
        }
        written += 1 + chunk;
      }
      bytes += chunk;
      count -= chunk;
    }
  };
  int i = 0;
  while (i < n && fits) {
    int j = i;
    // Zeros become runs whatever the threshold, because a zero inside a literal would be drawn
    // over the destination.
    if (row[i] == 0) {
      while (j < n && row[j] == 0) ++j;
      emitRun(j - i, 0);
      i = j;
      continue;
    }
    // A span of non-zero pixels: runs longer than the threshold are cut out as run codes, the rest are
    // literals.
    while (j < n && row[j] != 0) ++j;
    int literalStart = i;
    int k = i;
    while (k < j) {
      int e = k + 1;
      while (e < j && row[e] == row[k]) ++e;
      // A shorter run stays in the pending literal, which starts at literalStart and is flushed
      // before a run code to keep pixel order.
      if (e - k > threshold) {
        emitLiteral(row + literalStart, k - literalStart);
        emitRun(e - k, row[k]);
        literalStart = e;
      }
      k = e;
    }
    emitLiteral(row + literalStart, j - literalStart);
    i = j;
  }
  return fits ? written : 0;
}

std::int32_t MMRleEncodeImage(const MMPixelBuffer& image, bool transparent, std::uint8_t* output,
                              std::int32_t size) {
  const int height = image.height;
  if (image.width <= 0 || height <= 0) return 0;
  // The least any picture takes: the head, plus a 4-byte table entry and a 2-byte code per row, so
  // 68 bytes for 10 rows.
  if (size < height * 6 + 8) return 0;
  const std::uint16_t flags =
      MMRleImage::kFlagLongRowTable | (transparent ? MMRleImage::kFlagTransparent : 0);
  if (output != nullptr) {
    const std::uint16_t head[4] = {static_cast<std::uint16_t>(image.width),
                                   static_cast<std::uint16_t>(height), flags, 0};
    for (int i = 0; i < 4; ++i) {
      output[2 * i] = static_cast<std::uint8_t>(head[i] & 0xFF);
      output[2 * i + 1] = static_cast<std::uint8_t>(head[i] >> 8);
    }
  }
  std::int32_t position = 8 + 4 * height;
  for (int y = 0; y < height; ++y) {
    if (output != nullptr) {
      std::uint8_t* entry = output + 8 + 4 * y;
      for (int b = 0; b < 4; ++b)
        entry[b] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(position) >> (8 * b)) & 0xFF);
    }
    const std::uint8_t* row = image.PixelAddress({0, static_cast<std::int16_t>(y)});
    const std::int32_t bytes = MMRleEncodeRow(row, output != nullptr ? output + position : nullptr,
                                              image.width, 10, size - position);
    // A row of at least one pixel takes two bytes or more, so 0 can only mean it did not fit.
    if (bytes == 0) return 0;
    position += bytes;
  }
  return position;
}
