// Rows of a picture often repeat the row before them code for code: a flat area many rows high, a row drawn
// twice by a stretch. A blit remembers the last row it decoded; a row whose codes read the same draws the
// same pieces, so it is drawn by copying those pieces from where the remembered row was drawn, and the pixels
// the row leaves alone (its zero runs) stay as the destination has them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/codecs/rle_row_walk.h"

class MMRleRepeatedRows {
 public:
  // Whether decoding `codes` would draw what the remembered row drew: the same codes, or the same bytes, as
  // many as its decode read, with that many bytes of the item left at `codes`.
  bool Repeats(const std::uint8_t* codes, const std::uint8_t* end) const {
    if (codes == codes_) return codes != nullptr;
    if (readEnd_ == nullptr) return false;
    const auto length = static_cast<std::size_t>(readEnd_ - codes_);
    if (static_cast<std::size_t>(end - codes) < length) return false;
    return SameBytes(codes, codes_, length);
  }

  // The row just decoded: its codes, one past the last code byte its decode read (nullptr when it ran into
  // the end of the item: only the same codes then repeat it), and the row it was drawn to.
  void Remember(const std::uint8_t* codes, const std::uint8_t* readEnd, const std::uint8_t* drawn) {
    codes_ = codes;
    readEnd_ = readEnd;
    drawn_ = drawn;
    count_ = 0;
    piecesKnown_ = false;
    tooMany_ = false;
  }
  const std::uint8_t* Codes() const { return codes_; }

  // The remembered row's drawn pieces, as offsets from the start of its row, are known once a repeat needs
  // them: the caller walks the row's codes again through AddPiece, then calls PiecesKnown.
  bool HasPieces() const { return piecesKnown_; }
  void AddPiece(int offset, int count) {
    // Pieces side by side (a run after a literal, or before it in a mirrored row) make one copy.
    if (count_ > 0) {
      mm_rle::RowPiece& last = pieces_[count_ - 1];
      if (last.offset + last.count == offset) {
        last.count += count;
        return;
      }
      if (offset + count == last.offset) {
        last.offset = offset;
        last.count += count;
        return;
      }
    }
    if (count_ == pieces_.size()) {
      tooMany_ = true;
      return;
    }
    pieces_[count_++] = {offset, count};
  }
  void PiecesKnown() { piecesKnown_ = true; }
  // False for a row of more pieces than are kept: a repeat of it is decoded like any row.
  bool CanRedraw() const { return !tooMany_; }

  // Draws the remembered row's pieces on `row` from where it was drawn, with byte-masked stores when `wide`.
  void Redraw(std::uint8_t* row, bool wide) const;

 private:
  static bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    // Row codes are short: eight bytes at a time inline is quicker than a library call.
    for (; n >= 8; n -= 8, a += 8, b += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a, 8);
      std::memcpy(&y, b, 8);
      if (x != y) return false;
    }
    for (; n > 0; --n) {
      if (*a++ != *b++) return false;
    }
    return true;
  }

  const std::uint8_t* codes_ = nullptr;
  const std::uint8_t* readEnd_ = nullptr;
  const std::uint8_t* drawn_ = nullptr;
  std::array<mm_rle::RowPiece, 64> pieces_;
  std::size_t count_ = 0;
  bool piecesKnown_ = false;
  bool tooMany_ = false;
};
