// The walk over one run-length row's codes that every row decoder shares, and the exact fills and copies its
// pieces are written with. Only the codecs use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mm_rle {

// Pixels [offset, offset + count) of a row.
struct RowPiece {
  int offset;
  int count;
};

// Exact fills and copies for the short pieces most codes make: two overlapping stores of the widest size
// that fits instead of a library call. Nothing outside the piece is written, since a zero run after it must
// leave the destination as it is.
template <std::size_t N>
inline void Store(std::uint8_t* to, const std::uint8_t* from) {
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

// The source and the destination do not overlap.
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

// The walk's pieces drawn left to right from dst.
struct ForwardPieces {
  std::uint8_t* dst;
  void Run(int offset, int count, std::uint8_t value) {
    FillPiece(dst + offset, value, static_cast<std::size_t>(count));
  }
  void Literal(int offset, const std::uint8_t* bytes, int count) {
    CopyPiece(dst + offset, bytes, static_cast<std::size_t>(count));
  }
};

// Walks one row's codes over columns [from, to], handing each drawn piece to `out` as an offset from `from`:
// out.Run(offset, count, value) for runs and fills of a non-zero value, out.Literal(offset, bytes, count).
// The walk stops at `to`, at an end-of-row code, and at the end of the item.
//
// Both walks return one past the last code byte they read, or nullptr when the row ran into the end of the
// item first: the same bytes elsewhere, with as many bytes of the item after them, walk the same way.
template <class Out>
const std::uint8_t* WalkRow(const std::uint8_t* p, const std::uint8_t* end, int from, int to, Out& out) {
  long column = 0;
  while (column <= to && p < end) {
    const std::uint8_t code = *p++;
    if (code == 0xFF) {
      if (p >= end) return nullptr;
      const std::uint8_t fill = *p;
      const long start = std::max<long>(column, from);
      if (fill != 0 && start <= to)
        out.Run(static_cast<int>(start - from), static_cast<int>(to - start + 1), fill);
      return p + 1;
    }
    if (code <= 0x7F) {
      if (p >= end) return nullptr;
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
  return column > to ? p : nullptr;
}

// WalkRow for a span that starts at column 0 (a picture not cut on its left): no codes to skip or cut at
// the start, so each code is only checked against the span's end.
template <class Out>
const std::uint8_t* WalkRowFromStart(const std::uint8_t* p, const std::uint8_t* end, int to, Out& out) {
  const auto stop = static_cast<std::size_t>(to) + 1;
  std::size_t column = 0;
  while (p < end) {
    const std::uint8_t code = p[0];
    if (code <= 0x7F) {
      if (end - p < 2) return nullptr;
      const std::uint8_t value = p[1];
      p += 2;
      const std::size_t count = std::size_t{code} + 1;
      if (count >= stop - column) {
        if (value != 0) out.Run(static_cast<int>(column), static_cast<int>(stop - column), value);
        return p;
      }
      if (value != 0) out.Run(static_cast<int>(column), static_cast<int>(count), value);
      column += count;
    } else if (code != 0xFF) {
      ++p;
      const std::size_t count = std::min<std::size_t>(code - 126u, static_cast<std::size_t>(end - p));
      if (count >= stop - column) {
        out.Literal(static_cast<int>(column), p, static_cast<int>(stop - column));
        return p + (stop - column);
      }
      out.Literal(static_cast<int>(column), p, static_cast<int>(count));
      p += count;
      column += count;
    } else {
      if (end - p < 2) return nullptr;
      if (p[1] != 0) out.Run(static_cast<int>(column), static_cast<int>(stop - column), p[1]);
      return p + 2;
    }
  }
  return nullptr;
}

}  // namespace mm_rle
