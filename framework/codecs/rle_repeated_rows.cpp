#include "framework/codecs/rle_repeated_rows.h"

#include "framework/codecs/rle_wide_rows.h"

void MMRleRepeatedRows::Redraw(std::uint8_t* row) const {
  if (row == drawn_) return;  // drawn there already
  if (mm_rle::HasWideRows()) {
    mm_rle::CopyPiecesWide(pieces_.data(), pieces_.size(), row, drawn_);
    return;
  }
  for (const mm_rle::RowPiece& piece : pieces_) {
    mm_rle::CopyPiece(row + piece.offset, drawn_ + piece.offset, static_cast<std::size_t>(piece.count));
  }
}
