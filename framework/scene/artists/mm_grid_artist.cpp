/*
 * Lays equal cells over a box, tracks one selected cell and paints background, selection and cells
 * in that order. The column and row counts follow from the box and the cell size, so whatever
 * changes either has to recount. CellRect turns a cell into pixels for both painting and
 * invalidation, and CellAt goes the other way.
 */
#include "framework/scene/artists/mm_grid_artist.h"

#include "framework/graphics/canvas.h"
#include "framework/scene/mm_enclosure.h"

MMGridArtist::MMGridArtist(std::uint16_t background, std::uint16_t selection, std::int16_t layer)
    : background_(background), selection_(selection) {
  SetLayer(layer);
}

MMGridArtist::MMGridArtist(const MMRect& rect, std::uint16_t background, std::uint16_t selection,
                           std::int16_t layer)
    : cellWidth_(static_cast<std::int16_t>(rect.Width())),
      cellHeight_(static_cast<std::int16_t>(rect.Height())),
      background_(background),
      selection_(selection) {
  // The counts keep their default of 1 x 1, which fits because the cell is as large as the
  // rectangle.
  box_ = rect;
  SetLayer(layer);
}

MMGridArtist::MMGridArtist(const MMRect& rect, MMPoint cellSize, std::uint16_t background,
                           std::uint16_t selection, std::int16_t layer)
    : cellWidth_(cellSize.x), cellHeight_(cellSize.y), background_(background), selection_(selection) {
  box_ = rect;
  // Needs the box and the cell size already stored.
  CountCells();
  SetLayer(layer);
}

MMGridArtist::MMGridArtist(MMPoint origin, MMPoint cellCounts, MMPoint cellSize, std::uint16_t background,
                           std::uint16_t selection, std::int16_t layer)
    : columns_(cellCounts.x),
      rows_(cellCounts.y),
      cellWidth_(cellSize.x),
      cellHeight_(cellSize.y),
      background_(background),
      selection_(selection) {
  // Here the box follows from the counts: origin 10,10 with 4 x 3 cells of 16 x 8 gives
  // 10,10,74,34.
  box_ = {origin.x, origin.y, static_cast<std::int16_t>(origin.x + cellCounts.x * cellSize.x),
          static_cast<std::int16_t>(origin.y + cellCounts.y * cellSize.y)};
  SetLayer(layer);
}

void MMGridArtist::SetBox(const MMRect& box) {
  MMBoxArtist::SetBox(box);
  // Must follow the base call, since it reads the new box_.
  CountCells();
}

void MMGridArtist::CountCells() {
  // Rounds up so a partial cell still counts: width 50 with cells of 16 gives 65 / 16 = 4 columns,
  // the last reaching 14 pixels past the box. An empty box gives 0 for cells wider than nothing,
  // and a cell size of 0 would divide by zero.
  columns_ = static_cast<std::int16_t>((cellWidth_ + box_.Width() - 1) / cellWidth_);
  rows_ = static_cast<std::int16_t>((cellHeight_ + box_.Height() - 1) / cellHeight_);
}

MMRect MMGridArtist::CellRect(std::int16_t column, std::int16_t row) const {
  const auto left = static_cast<std::int16_t>(box_.left + column * cellWidth_);
  const auto top = static_cast<std::int16_t>(box_.top + row * cellHeight_);
  return {left, top, static_cast<std::int16_t>(left + cellWidth_),
          static_cast<std::int16_t>(top + cellHeight_)};
}

MMPoint MMGridArtist::CellAt(MMPoint p) const {
  // The point should lie inside the box. Division truncates toward zero, so with 16-pixel cells a
  // point 5 pixels left of the box also gives column 0.
  return {static_cast<std::int16_t>((p.x - box_.left) / cellWidth_),
          static_cast<std::int16_t>((p.y - box_.top) / cellHeight_)};
}

void MMGridArtist::InvalidateCell() {
  // A negative column means that no cell is selected.
  if (GetEnclosure() == nullptr || selectedColumn_ < 0) return;
  GetEnclosure()->Invalidate(CellRect(selectedColumn_, selectedRow_));
}

void MMGridArtist::SelectCell(std::int16_t column, std::int16_t row) {
  if (column == selectedColumn_ && row == selectedRow_) return;
  // Runs before the fields change, so the cell losing the selection is repainted as well as the
  // one gaining it.
  InvalidateCell();
  selectedColumn_ = column;
  selectedRow_ = row;
  InvalidateCell();
}

void MMGridArtist::SetCellSize(MMPoint size) {
  cellWidth_ = size.x;
  cellHeight_ = size.y;
  CountCells();
  Invalidate();
}

void MMGridArtist::Draw(MMCanvas& canvas) {
  if ((background_ & kNoFill) == 0) canvas.FillRect(box_, static_cast<std::uint8_t>(background_));
  const MMRect clip = canvas.GetClipRect();
  for (std::int16_t row = 0; row < rows_; ++row) {
    for (std::int16_t column = 0; column < columns_; ++column) {
      const MMRect cell = CellRect(column, row);
      // Skips cells outside the current clip. DrawInRegion has also clipped to the box, which cuts
      // off the overhang of a partial last cell.
      if (!MMRectsMeet(cell, clip)) continue;
      const bool selected = column == selectedColumn_ && row == selectedRow_;
      // The selection colour goes down before DrawCell, so the cell's content lands on top of it.
      if (selected && (selection_ & kNoFill) == 0)
        canvas.FillRect(cell, static_cast<std::uint8_t>(selection_));
      DrawCell(canvas, {column, row}, cell, selected ? 1 : 0);
    }
  }
}
