#include "framework/codecs/rle_wide_rows.h"

#include "framework/codecs/rle_row_walk.h"
#include "framework/graphics/wide_pixels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MM_RLE_WIDE_ROWS 1
#include <immintrin.h>
#endif

namespace mm_rle {

#if MM_RLE_WIDE_ROWS

#define MM_RLE_WIDE __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

bool HasWideRows() {
  return MMHasWidePixels();
}

namespace {

// The first n bytes of 64 (all of them from 64 on).
MM_RLE_WIDE inline __mmask64 FirstBytes(std::size_t n) {
  return _bzhi_u64(~0ull, static_cast<unsigned>(n));
}

}  // namespace

MM_RLE_WIDE const std::uint8_t* DecodeRowFromStartWide(const std::uint8_t* p, const std::uint8_t* end, int to,
                                                       std::uint8_t* destination) {
  std::uint8_t* out = destination;
  std::uint8_t* const outEnd = destination + to + 1;
  // The longest code with its bytes is 129 bytes and the next code's first byte follows it: while that much
  // of the item is left, each code is only checked against the span.
  constexpr std::ptrdiff_t kLongestCode = 130;
  if (end - p >= kLongestCode) {
    const std::uint8_t* const last = end - kLongestCode;
    while (p <= last) {
      const std::uint8_t code = p[0];
      if (code <= 0x7F) {
        const std::size_t count = std::size_t{code} + 1;
        if (count > static_cast<std::size_t>(outEnd - out)) break;
        const std::uint8_t value = p[1];
        p += 2;
        // A zero run leaves the destination: its store writes no byte.
        const __m512i run = _mm512_set1_epi8(static_cast<char>(value));
        const std::uint64_t drawn = value != 0 ? ~0ull : 0;
        _mm512_mask_storeu_epi8(out, drawn & FirstBytes(count), run);
        if (count > 64) _mm512_mask_storeu_epi8(out + 64, drawn & FirstBytes(count - 64), run);
        out += count;
      } else if (code != 0xFF) {
        const std::size_t count = code - 126u;
        if (count > static_cast<std::size_t>(outEnd - out)) break;
        const __mmask64 head = FirstBytes(count);
        _mm512_mask_storeu_epi8(out, head, _mm512_maskz_loadu_epi8(head, p + 1));
        if (count > 64) {
          const __mmask64 tail = FirstBytes(count - 64);
          _mm512_mask_storeu_epi8(out + 64, tail, _mm512_maskz_loadu_epi8(tail, p + 65));
        }
        p += 1 + count;
        out += count;
      } else {
        break;
      }
    }
    if (out == outEnd) return p;
  }
  // The codes near the item's end, the piece the span's end cuts and the end-of-row code.
  ForwardPieces pieces{out};
  return WalkRowFromStart(p, end, static_cast<int>(outEnd - out) - 1, pieces);
}

MM_RLE_WIDE void CopyPiecesWide(const RowPiece* pieces, std::size_t count, std::uint8_t* to,
                                const std::uint8_t* from) {
  for (const RowPiece* piece = pieces; piece != pieces + count; ++piece) {
    std::uint8_t* dst = to + piece->offset;
    const std::uint8_t* src = from + piece->offset;
    auto n = static_cast<std::size_t>(piece->count);
    for (; n > 64; n -= 64, dst += 64, src += 64) _mm512_storeu_si512(dst, _mm512_loadu_si512(src));
    const __mmask64 rest = FirstBytes(n);
    _mm512_mask_storeu_epi8(dst, rest, _mm512_maskz_loadu_epi8(rest, src));
  }
}

#else

bool HasWideRows() {
  return false;
}

const std::uint8_t* DecodeRowFromStartWide(const std::uint8_t* p, const std::uint8_t* end, int to,
                                           std::uint8_t* destination) {
  ForwardPieces pieces{destination};
  return WalkRowFromStart(p, end, to, pieces);
}

void CopyPiecesWide(const RowPiece* pieces, std::size_t count, std::uint8_t* to, const std::uint8_t* from) {
  for (std::size_t i = 0; i < count; ++i) {
    CopyPiece(to + pieces[i].offset, from + pieces[i].offset, static_cast<std::size_t>(pieces[i].count));
  }
}

#endif

}  // namespace mm_rle
