/*
 * Turns a key and an index into a typed value: FindTaggedRow finds the row, then the cell at byte
 * 2 is read in the type asked for. A negative row index gives the fallback before the record's
 * getters are called. The list functions open a record by its id, count its key-0 rows and look
 * each one up by index.
 */
#include "classroom/shell/records/keyed_rows.h"

std::int32_t FindTaggedRow(const MMScriptRecord& record, int tag, int n) {
  // The record's own -1 means "the start row"; here a negative index finds nothing.
  if (n < 0) return -1;
  return record.FindRow(0, 0, n, tag);
}

std::int32_t CountTaggedRows(const MMScriptRecord& record, int tag) {
  return record.CountRows(0, 0, tag);
}

std::uint16_t IdRow(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  return row >= 0 ? record.GetId(row, 2) : kNoId;
}

std::int32_t LongRow(const MMScriptRecord& record, int tag, std::int32_t fallback, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  return row >= 0 ? record.GetLong(row, 2) : fallback;
}

std::uint16_t MediaRow(const MMScriptRecord& record, int tag, int n) {
  // The fallback 0xFFFF is 65535 as a 32-bit value and survives the narrowing. A stored 0x00012345
  // comes back as 0x2345, and a stored -1 cannot be told from a missing row.
  return static_cast<std::uint16_t>(LongRow(record, tag, kNoId, n));
}

std::int16_t ShortRow(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  // A stored 0 and a missing row look the same here; a caller that must tell them apart can ask
  // FindTaggedRow.
  return row >= 0 ? record.GetShort(row, 2) : 0;
}

MMPoint PointRow(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  if (row < 0) return {};
  MMScriptPoint p;
  record.GetPoint(p, row, 2);
  return {p.x, p.y};
}

MMRect RectRow(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  if (row < 0) return {};
  MMScriptRect r;
  record.GetRect(r, row, 2);
  return {r.left, r.top, r.right, r.bottom};
}

const char* TextRow(const MMScriptRecord& record, int tag, int n) {
  const std::int32_t row = FindTaggedRow(record, tag, n);
  const char* text = row >= 0 ? record.GetText(row, 2) : nullptr;
  return text != nullptr ? text : "";
}

std::vector<std::uint16_t> IdListOf(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kKeyedRowWidth);
  std::vector<std::uint16_t> ids;
  const std::int32_t count = CountTaggedRows(list, 0);
  // A row that stores 0xFFFF is kept in the list, so positions in the result match the row
  // indexes.
  for (std::int32_t i = 0; i < count; ++i) ids.push_back(IdRow(list, 0, static_cast<int>(i)));
  return ids;
}

std::vector<MMPoint> PointListOf(std::uint16_t listRecord) {
  const MMScriptRecord list(listRecord, kKeyedRowWidth);
  std::vector<MMPoint> points;
  const std::int32_t count = CountTaggedRows(list, 0);
  for (std::int32_t i = 0; i < count; ++i) points.push_back(PointRow(list, 0, static_cast<int>(i)));
  return points;
}

int KeyedRows::IndexOfRecord(int key, std::uint16_t id) const {
  const int count = Count(key);
  // Stops at the first match, so a repeated id gives its lowest index. As n stays below the count,
  // searching for kNoId finds only a row that stores 0xFFFF itself.
  for (int n = 0; n < count; ++n)
    if (Record(key, n) == id) return n;
  return -1;
}
