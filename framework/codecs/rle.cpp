#include "framework/codecs/rle.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/graphics/pixel_routines.h"
#include "platform/files/byte_reader.h"

namespace {

// Walks one row's codes over columns [from, to], handing each drawn piece to `out` as an offset from `from`:
// out.Run(offset, count, value) for runs and fills of a non-zero value, out.Literal(offset, bytes, count).
// The walk stops at `to`, at an end-of-row code, and at the end of the item.
template <class Out>
void WalkRow(const std::uint8_t* p, const std::uint8_t* end, int from, int to, Out& out) {
  long column = 0;
  while (column <= to && p < end) {
    const std::uint8_t code = *p++;
    if (code == 0xFF) {
      if (p >= end) return;
      const std::uint8_t fill = *p;
      const long start = std::max<long>(column, from);
      if (fill != 0 && start <= to)
        out.Run(static_cast<int>(start - from), static_cast<int>(to - start + 1), fill);
      return;
    }
    if (code <= 0x7F) {
      if (p >= end) return;
      const std::uint8_t value = *p++;
      const long count = code + 1;
      const long start = std::max<long>(column, from);
      const long stop = std::min<long>(column + count, to + 1L);
      if (value != 0 && start < stop)
        out.Run(static_cast<int>(start - from), static_cast<int>(stop - start), value);
      column += count;
      continue;
    }
    const long count =
        std::min<long>(code - 126, end - p);  // a literal cut short by the item's end stops there
    const long start = std::max<long>(column, from);
    const long stop = std::min<long>(column + count, to + 1L);
    if (start < stop)
      out.Literal(static_cast<int>(start - from), p + (start - column), static_cast<int>(stop - start));
    p += count;
    column += count;
  }
}

// Exact fills and copies for the short pieces most codes make: two overlapping stores of the widest size
// that fits instead of a library call. Nothing outside the piece is written, since a zero run after it must
// leave the destination as it is.
template <std::size_t N>
void Store(std::uint8_t* to, const std::uint8_t* from) {
  std::memcpy(to, from, N);
}

// The value in every lane of a register (the compiler's vector type), so that no copy of it goes through
// memory.
using Run16 = std::uint8_t __attribute__((vector_size(16)));

inline void FillPiece(std::uint8_t* dst, std::uint8_t value, std::size_t n) {
  const Run16 run = Run16{} + value;
  const std::uint64_t run8 = value * 0x0101010101010101ull;
  const std::uint32_t run4 = value * 0x01010101u;
  if (n >= 16) {
    // Up to 64 bytes as four stores whatever the length, so that no loop exit goes mispredicted.
    const std::size_t last = n - 16;
    if (n <= 64) {
      std::memcpy(dst, &run, 16);
      std::memcpy(dst + std::min<std::size_t>(16, last), &run, 16);
      std::memcpy(dst + std::min<std::size_t>(32, last), &run, 16);
    } else {
      for (std::size_t i = 0; i < last; i += 16) std::memcpy(dst + i, &run, 16);
    }
    std::memcpy(dst + last, &run, 16);
  } else if (n >= 8) {
    std::memcpy(dst, &run8, 8);
    std::memcpy(dst + n - 8, &run8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, &run4, 4);
    std::memcpy(dst + n - 4, &run4, 4);
  } else if (n > 0) {
    dst[0] = value;
    dst[n / 2] = value;
    dst[n - 1] = value;
  }
}

// The source is a picture item, never the destination.
inline void CopyPiece(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
  if (n >= 16) {
    const std::size_t last = n - 16;
    if (n <= 64) {
      Store<16>(dst, src);
      Store<16>(dst + std::min<std::size_t>(16, last), src + std::min<std::size_t>(16, last));
      Store<16>(dst + std::min<std::size_t>(32, last), src + std::min<std::size_t>(32, last));
    } else {
      for (std::size_t i = 0; i < last; i += 16) Store<16>(dst + i, src + i);
    }
    Store<16>(dst + last, src + last);
  } else if (n >= 8) {
    std::uint8_t head[8], tail[8];
    std::memcpy(head, src, 8);
    std::memcpy(tail, src + n - 8, 8);
    Store<8>(dst, head);
    Store<8>(dst + n - 8, tail);
  } else if (n >= 4) {
    std::uint8_t head[4], tail[4];
    std::memcpy(head, src, 4);
    std::memcpy(tail, src + n - 4, 4);
    Store<4>(dst, head);
    Store<4>(dst + n - 4, tail);
  } else if (n > 0) {
    const std::uint8_t first = src[0], middle = src[n / 2], last = src[n - 1];
    dst[0] = first;
    dst[n / 2] = middle;
    dst[n - 1] = last;
  }
}

// WalkRow for a span that starts at column 0 (a picture not cut on its left): no codes to skip or cut at
// the start, so each code is only checked against the span's end.
template <class Out>
void WalkRowFromStart(const std::uint8_t* p, const std::uint8_t* end, int to, Out& out) {
  const auto stop = static_cast<std::size_t>(to) + 1;
  std::size_t column = 0;
  while (p < end) {
    const std::uint8_t code = p[0];
    if (code <= 0x7F) {
      if (end - p < 2) return;
      const std::uint8_t value = p[1];
      p += 2;
      const std::size_t count = std::size_t{code} + 1;
      if (count >= stop - column) {
        if (value != 0) out.Run(static_cast<int>(column), static_cast<int>(stop - column), value);
        return;
      }
      if (value != 0) out.Run(static_cast<int>(column), static_cast<int>(count), value);
      column += count;
    } else if (code != 0xFF) {
      ++p;
      const std::size_t count = std::min<std::size_t>(code - 126u, static_cast<std::size_t>(end - p));
      if (count >= stop - column) {
        out.Literal(static_cast<int>(column), p, static_cast<int>(stop - column));
        return;
      }
      out.Literal(static_cast<int>(column), p, static_cast<int>(count));
      p += count;
      column += count;
    } else {
      if (end - p >= 2 && p[1] != 0) out.Run(static_cast<int>(column), static_cast<int>(stop - column), p[1]);
      return;
    }
  }
}

struct Forward {
  std::uint8_t* dst;
  void Run(int offset, int count, std::uint8_t value) {
    FillPiece(dst + offset, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    CopyPiece(dst + offset, bytes, static_cast<std::size_t>(count));
  }
};

struct Backward {
  std::uint8_t* dstEnd;
  void Run(int offset, int count, std::uint8_t value) {
    FillPiece(dstEnd - offset - count, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    MMCopyPixelsBackward(dstEnd - offset, bytes, count);
  }
};

}  // namespace

std::uint32_t MMRleRowOffset(const std::uint8_t* picture, int y) {
  const std::uint16_t flags = plat::load_le16(picture + 4);
  const std::uint8_t* table = picture + MMRleImage::kHeadSize;
  if (flags & MMRleImage::kFlagLongRowTable) return plat::load_le32(table + 4L * y);
  return plat::load_le16(table + 2L * y);
}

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
  std::uint8_t pixel = 0;
  MMRleDecodeRow(picture.RowCodes(p.y), picture.End(), p.x, p.x, &pixel);
  return pixel;
}

void MMRleDecodeRow(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                    std::uint8_t* destination) {
  Forward out{destination};
  if (from == 0) {
    WalkRowFromStart(codes, end, to, out);
  } else {
    WalkRow(codes, end, from, to, out);
  }
}

void MMRleDecodeRowMirrored(const std::uint8_t* codes, const std::uint8_t* end, int from, int to,
                            std::uint8_t* destinationEnd) {
  Backward out{destinationEnd};
  if (from == 0) {
    WalkRowFromStart(codes, end, to, out);
  } else {
    WalkRow(codes, end, from, to, out);
  }
}

void MMRleBlit(const MMBlitDescriptor& blit, const MMRleImage& picture) {
  if (!picture.IsValid() || blit.width <= 0 || blit.height <= 0) return;
  const std::int64_t sx = blit.sourceX;
  std::int64_t first = sx >> 16;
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

  MMRowState state;
  state.fraction = static_cast<std::int32_t>(sx - (first << 16));
  state.step = blit.xStep;
  state.map = blit.colourMap;
  std::uint8_t* buffer = straight ? nullptr : state.RowBuffer(span);

  auto decode = [&](int r, std::uint8_t* dst) {
    const std::uint8_t* codes = picture.RowCodes(r);
    if (straight) {
      if (unit) {
        MMRleDecodeRow(codes, picture.End(), from, to, dst);
      } else {
        MMRleDecodeRowMirrored(codes, picture.End(), from, to, dst + blit.width);
      }
      return;
    }
    MMFillBytes(buffer, 0, span);
    if (mapped && mirrored) {
      MMRleDecodeRowMirrored(codes, picture.End(), from, to, buffer + span);
    } else {
      MMRleDecodeRow(codes, picture.End(), from, to, buffer);
    }
    if (mapped) {
      for (int i = 0; i < span; ++i) buffer[i] = blit.colourMap[buffer[i]];
    }
  };
  // What a buffer decoder's row needs after its decode; straight decoders have written the row already.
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

  const bool wholeRows = (blit.yStep & 0xFFFF) == 0;
  std::int64_t ys = blit.sourceY;
  std::int64_t r = blit.sourceY >> 16;
  std::int64_t previous = LLONG_MIN;
  std::uint8_t* dst = blit.destination;
  std::uint8_t* previousDst = nullptr;
  for (int j = 0; j < blit.height; ++j) {
    if (!wholeRows) r = ys >> 16;
    if (r < 0 || r >= picture.Height()) return;
    if (wholeRows || r != previous) {
      decode(static_cast<int>(r), dst);
      previous = r;
    } else if (straight) {
      // The same source row again: copy what the previous destination row got.
      MMCopyPixels(dst, previousDst, blit.width);
    }
    if (!straight) finish(dst);
    previousDst = dst;
    dst += blit.destinationStride;
    if (wholeRows) {
      r += blit.yStep >> 16;
    } else {
      ys += blit.yStep;
    }
  }
}

std::int32_t MMRleEncodeRow(const std::uint8_t* row, std::uint8_t* output, int n, int threshold,
                            std::int32_t limit) {
  std::int32_t written = 0;
  bool fits = true;
  auto emitRun = [&](int count, std::uint8_t value) {
    while (count > 0 && fits) {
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
      if (chunk == 1) {
        emitRun(1, bytes[0]);
      } else {
        if (written + 1 + chunk > limit) {
          fits = false;
          return;
        }
        if (output != nullptr) {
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
    if (bytes == 0) return 0;
    position += bytes;
  }
  return position;
}
