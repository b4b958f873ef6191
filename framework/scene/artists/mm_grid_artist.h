// A box divided into equal cells with one selected cell. Subclasses paint each cell.
#pragma once

#include <cstdint>

#include "framework/scene/artists/mm_artist.h"

class MMGridArtist : public MMHitBoxArtist {
 public:
  // Bit 15 of a colour: no fill.
  static constexpr std::uint16_t kNoFill = 0x8000;

  // Empty box, one cell of 1 x 1 pixel.
  MMGridArtist(std::uint16_t background, std::uint16_t selection, std::int16_t layer);
  // One cell of the rectangle's size.
  MMGridArtist(const MMRect& rect, std::uint16_t background, std::uint16_t selection, std::int16_t layer);
  // Cells of the given size, as many as cover the rectangle.
  MMGridArtist(const MMRect& rect, MMPoint cellSize, std::uint16_t background, std::uint16_t selection,
               std::int16_t layer);
  // The given counts of cells from the origin.
  MMGridArtist(MMPoint origin, MMPoint cellCounts, MMPoint cellSize, std::uint16_t background,
               std::uint16_t selection, std::int16_t layer);

  // Recounts the cells of the new box.
  void SetBox(const MMRect& box) override;
  virtual void SelectCell(std::int16_t column, std::int16_t row);
  void Draw(MMCanvas& canvas) override;
  virtual void DrawCell(MMCanvas& canvas, MMPoint cell, const MMRect& cellRect, int selected) = 0;

  void SetCellSize(MMPoint size);
  void InvalidateCell();
  MMRect CellRect(std::int16_t column, std::int16_t row) const;
  // Callers keep the cell size non-zero.
  MMPoint CellAt(MMPoint p) const;
  void CountCells();

  std::int16_t Columns() const { return columns_; }
  std::int16_t Rows() const { return rows_; }
  MMPoint SelectedCell() const { return {selectedColumn_, selectedRow_}; }

 private:
  std::int16_t columns_ = 1;
  std::int16_t rows_ = 1;
  std::int16_t cellWidth_ = 1;
  std::int16_t cellHeight_ = 1;
  std::int16_t selectedColumn_ = -1;
  std::int16_t selectedRow_ = 0;
  std::uint16_t background_;
  std::uint16_t selection_;
};
