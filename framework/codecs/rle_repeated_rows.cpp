/*
 * Copies a remembered row's recorded pieces to another row, leaving the pixels between them
 * untouched; drawn_ must still hold that row's pixels.
 */
#include "framework/codecs/rle_repeated_rows.h"

#include "framework/codecs/rle_wide_rows.h"

void MMRleRepeatedRows::Redraw(std::uint8_t* row, bool wide) const {
  if (row == drawn_) return;  // drawn there already
  if (wide) {
    mm_rle::CopyPiecesWide(pieces_.data(), count_, row, drawn_);
    return;
  }
  for (std::size_t i = 0; i < count_; ++i) {
    const mm_rle::RowPiece& piece = pieces_[i];
    mm_rle::CopyPiece(row + piece.offset, drawn_ + piece.offset, static_cast<std::size_t>(piece.count));
  }
}
