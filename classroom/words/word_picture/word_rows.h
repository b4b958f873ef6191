// The keyed rows word and picture reads beyond the shell's single-value readers: the n-th short or rectangle
// of a key, and a list record's ids.
#pragma once

#include <cstdint>
#include <vector>

#include "classroom/shell/scenes/record_rows.h"

inline std::int16_t ShortRowAt(const MMScriptRecord& record, int tag, int n = 0) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  return row >= 0 ? record.GetShort(row, 2) : 0;
}

inline MMRect RectRowAt(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  if (row < 0) return {};
  MMScriptRect r;
  record.GetRect(r, row, 2);
  return {r.left, r.top, r.right, r.bottom};
}

// The ids of a list record's key-0 rows, in row order.
inline std::vector<std::uint16_t> IdListOf(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kSceneRowWidth);
  std::vector<std::uint16_t> ids;
  const std::int32_t count = CountTaggedRows(list, 0);
  for (std::int32_t i = 0; i < count; ++i) ids.push_back(IdRow(list, 0, static_cast<int>(i)));
  return ids;
}

// The points of a position list's key-0 rows, in row order.
inline std::vector<MMPoint> PointListOf(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kSceneRowWidth);
  std::vector<MMPoint> points;
  const std::int32_t count = CountTaggedRows(list, 0);
  for (std::int32_t i = 0; i < count; ++i) points.push_back(PointRowAt(list, 0, static_cast<int>(i)));
  return points;
}
