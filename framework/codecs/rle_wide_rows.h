// Run-length rows written with 64-byte byte-masked stores, on processors that have them (x86-64 with
// AVX-512BW): a piece of up to 64 pixels is one store of exactly its bytes, whatever its length, so the row
// decoder and the copy of a repeated row take no branch on the lengths. Only the codecs use it, after asking
// HasWideRows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mm_rle {

// As MMHasWidePixels: the processor has the stores and TITLES_NO_WIDE_ROUTINES does not turn them off.
bool HasWideRows();

// WalkRowFromStart onto destination[0 .. to]: the same pixels drawn, the same result.
const std::uint8_t* DecodeRowFromStartWide(const std::uint8_t* p, const std::uint8_t* end, int to,
                                           std::uint8_t* destination);

struct RowPiece;

// The pieces of row `from` copied to the same places in row `to`.
void CopyPiecesWide(const RowPiece* pieces, std::size_t count, std::uint8_t* to, const std::uint8_t* from);

}  // namespace mm_rle
