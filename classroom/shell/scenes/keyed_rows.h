// A script record read as keyed rows: 10-byte rows whose first 16 bits are the key and whose value starts at
// byte 2. "The n-th key-k row" counts from 0 among the rows with key k; a missing row reads as 0, an absent
// id as 0xFFFF, an absent point as (0, 0) and an absent text as "". The activities read their records so.
#pragma once

#include <cstdint>

#include "framework/resources/script_record.h"
#include "framework/util/mm_rect.h"

class KeyedRows {
 public:
  static constexpr std::int16_t kRowWidth = 10;
  static constexpr std::uint16_t kNone = 0xFFFF;

  explicit KeyedRows(std::uint16_t id) : record_(id, kRowWidth) {}

  std::int32_t Count(int key) const;
  std::int16_t Short(int key, int n = 0) const;
  // A picture, sound or animation id.
  std::uint16_t Resource(int key, int n = 0) const;
  // A record id of the same file.
  std::uint16_t Record(int key, int n = 0) const;
  MMPoint Point(int key, int n = 0) const;
  const char* Text(int key, int n = 0) const;
  bool Has(int key, int n = 0) const { return Row(key, n) >= 0; }
  // The index among the key-k rows of the first one whose record id is `id`; -1 when none is.
  int IndexOfRecord(int key, std::uint16_t id) const;

 private:
  std::int32_t Row(int key, int n) const;
  MMScriptRecord record_;
};
