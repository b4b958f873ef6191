// Rows of a picture often repeat the row before them code for code: a flat area many rows high, a row drawn
// twice by a stretch. A blit remembers the last row it decoded; a row whose codes read the same draws the
// same pieces, so it is drawn by copying those pieces from where the remembered row was drawn, and the pixels
// the row leaves alone (its zero runs) stay as the destination has them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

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
    return codes[0] == codes_[0] && std::memcmp(codes, codes_, length) == 0;
  }

  // The row just decoded: its codes, one past the last code byte its decode read (nullptr when it ran into
  // the end of the item: only the same codes then repeat it), and the row it was drawn to.
  void Remember(const std::uint8_t* codes, const std::uint8_t* readEnd, const std::uint8_t* drawn) {
    codes_ = codes;
    readEnd_ = readEnd;
    drawn_ = drawn;
    pieces_.clear();
    piecesKnown_ = false;
  }
  const std::uint8_t* Codes() const { return codes_; }

  // The remembered row's drawn pieces, as offsets from the start of its row, are known once a repeat needs
  // them: the caller walks the row's codes again through AddPiece, then calls PiecesKnown.
  bool HasPieces() const { return piecesKnown_; }
  void AddPiece(int offset, int count) {
    // Pieces side by side (a run after a literal, or before it in a mirrored row) make one copy.
    if (!pieces_.empty()) {
      mm_rle::RowPiece& last = pieces_.back();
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
    pieces_.push_back({offset, count});
  }
  void PiecesKnown() { piecesKnown_ = true; }

  // Draws the remembered row's pieces on `row` from where it was drawn.
  void Redraw(std::uint8_t* row) const;

 private:
  const std::uint8_t* codes_ = nullptr;
  const std::uint8_t* readEnd_ = nullptr;
  const std::uint8_t* drawn_ = nullptr;
  std::vector<mm_rle::RowPiece> pieces_;
  bool piecesKnown_ = false;
};
