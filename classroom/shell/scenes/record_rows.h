// Reading single values from the scenes' script records (10-byte rows found by their tag): a missing row
// gives the "none" value, so that no caller mistakes it for record 0 or picture 0.
#pragma once

#include <cstdint>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/text/title_strings.h"
#include "framework/resources/script_record.h"
#include "framework/util/mm_rect.h"

constexpr std::int16_t kSceneRowWidth = 10;
constexpr std::uint16_t kNoId = 0xFFFF;

// The record id of the n-th row with the tag; 0xFFFF when there is no such row.
inline std::uint16_t IdRow(const MMScriptRecord& record, int tag, int n = 0) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  return row >= 0 ? record.GetId(row, 2) : kNoId;
}
inline std::int32_t LongRow(const MMScriptRecord& record, int tag, std::int32_t fallback, int n = 0) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  return row >= 0 ? record.GetLong(row, 2) : fallback;
}
// A picture or sound id (32-bit cell, low half); 0xFFFF when absent.
inline std::uint16_t MediaRow(const MMScriptRecord& record, int tag, int n = 0) {
  return static_cast<std::uint16_t>(LongRow(record, tag, kNoId, n));
}
inline MMPoint PointRowAt(const MMScriptRecord& record, int tag, int n = 0) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  if (row < 0) return {};
  MMScriptPoint p;
  record.GetPoint(p, row, 2);
  return {p.x, p.y};
}
inline MMRect RectRow(const MMScriptRecord& record, int tag) {
  const std::int32_t row = FindTaggedRow(record, tag);
  if (row < 0) return {};
  MMScriptRect r;
  record.GetRect(r, row, 2);
  return {r.left, r.top, r.right, r.bottom};
}
// Per-grade values: the GradeIndex-th row of the tag.
inline std::uint16_t GradeIdRow(const MMScriptRecord& record, int tag) {
  return IdRow(record, tag, GradeIndex);
}
inline std::uint16_t GradeMediaRow(const MMScriptRecord& record, int tag) {
  return MediaRow(record, tag, GradeIndex);
}
inline MMPoint GradePointRow(const MMScriptRecord& record, int tag) {
  return PointRowAt(record, tag, GradeIndex);
}
