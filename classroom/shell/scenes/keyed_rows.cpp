/*
 * Each typed read goes through Row, which turns a key and an index into a row number; a negative
 * row selects the fallback value, otherwise the value is read at byte 2.
 */
#include "classroom/shell/scenes/keyed_rows.h"

std::int32_t KeyedRows::Row(int key, int n) const {
  if (n < 0) return -1;
  return record_.FindRow(0, 0, n, key);
}

std::int32_t KeyedRows::Count(int key) const {
  return record_.CountRows(0, 0, key);
}

std::int16_t KeyedRows::Short(int key, int n) const {
  const std::int32_t row = Row(key, n);
  return row >= 0 ? record_.GetShort(row, 2) : 0;
}

std::uint16_t KeyedRows::Resource(int key, int n) const {
  const std::int32_t row = Row(key, n);
  // The long is cut to its low 16 bits, so a stored -1 reads as kNone, just like a missing row.
  return row >= 0 ? static_cast<std::uint16_t>(record_.GetLong(row, 2)) : kNone;
}

std::uint16_t KeyedRows::Record(int key, int n) const {
  const std::int32_t row = Row(key, n);
  return row >= 0 ? record_.GetId(row, 2) : kNone;
}

MMPoint KeyedRows::Point(int key, int n) const {
  const std::int32_t row = Row(key, n);
  if (row < 0) return {0, 0};
  MMScriptPoint p;
  record_.GetPoint(p, row, 2);
  return {p.x, p.y};
}

const char* KeyedRows::Text(int key, int n) const {
  const std::int32_t row = Row(key, n);
  const char* text = row >= 0 ? record_.GetText(row, 2) : nullptr;
  // A row can exist and still give no text; both cases end as "", so callers need no null check.
  return text != nullptr ? text : "";
}

int KeyedRows::IndexOfRecord(int key, std::uint16_t id) const {
  const int count = Count(key);
  for (int n = 0; n < count; ++n)
    if (Record(key, n) == id) return n;
  return -1;
}
