// The one reader of the title's script records, which hold keyed rows: 10-byte rows whose first 16 bits are
// the key (also called the tag) and whose value starts at byte 2. "The n-th key-k row" counts from 0 among
// the rows with key k. A missing row reads as the "none" value, so that no caller mistakes it for record 0 or
// picture 0: an absent id or picture as 0xFFFF, a point or rectangle as zeros, a short as 0 and a text as "".
#pragma once

#include <cstdint>
#include <vector>

#include "framework/resources/script_record.h"
#include "framework/util/mm_rect.h"

constexpr std::int16_t kKeyedRowWidth = 10;
constexpr std::uint16_t kNoId = 0xFFFF;

// The row index of the n-th row with the key; -1 when absent (also for n < 0).
std::int32_t FindTaggedRow(const MMScriptRecord& record, int tag, int n = 0);
std::int32_t CountTaggedRows(const MMScriptRecord& record, int tag);
// A record id of the same file.
std::uint16_t IdRow(const MMScriptRecord& record, int tag, int n = 0);
std::int32_t LongRow(const MMScriptRecord& record, int tag, std::int32_t fallback, int n = 0);
// A picture, sound or animation id (32-bit cell, low half).
std::uint16_t MediaRow(const MMScriptRecord& record, int tag, int n = 0);
std::int16_t ShortRow(const MMScriptRecord& record, int tag, int n = 0);
MMPoint PointRow(const MMScriptRecord& record, int tag, int n = 0);
MMRect RectRow(const MMScriptRecord& record, int tag, int n = 0);
const char* TextRow(const MMScriptRecord& record, int tag, int n = 0);
// The ids, or the points, of a list record's key-0 rows, in row order.
std::vector<std::uint16_t> IdListOf(std::uint16_t listRecord);
std::vector<MMPoint> PointListOf(std::uint16_t listRecord);

// A script record opened by its id, read by the functions above.
class KeyedRows {
 public:
  explicit KeyedRows(std::uint16_t id) : record_(id, kKeyedRowWidth) {}

  std::int32_t Count(int key) const { return CountTaggedRows(record_, key); }
  std::int16_t Short(int key, int n = 0) const { return ShortRow(record_, key, n); }
  std::uint16_t Resource(int key, int n = 0) const { return MediaRow(record_, key, n); }
  std::uint16_t Record(int key, int n = 0) const { return IdRow(record_, key, n); }
  MMPoint Point(int key, int n = 0) const { return PointRow(record_, key, n); }
  const char* Text(int key, int n = 0) const { return TextRow(record_, key, n); }
  bool Has(int key, int n = 0) const { return FindTaggedRow(record_, key, n) >= 0; }
  // The index among the key-k rows of the first one whose record id is `id`; -1 when none is.
  int IndexOfRecord(int key, std::uint16_t id) const;

 private:
  MMScriptRecord record_;
};
