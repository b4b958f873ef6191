// One record of a loaded script file: a table of rows, each `row width` bytes of 16-bit cells, followed by a
// pool of NUL-terminated texts. The title reads all its content through these accessors, so they are cheap
// and every one is bounds-checked: a cell outside the rows or the data reads as 0, a text outside the pool as
// "".
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/memory/mm_heap.h"

struct MMScriptPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

struct MMScriptRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

class MMScriptRecord {
 public:
  // Loads record `id` (slot in the top two bits, index below) reading rows `row_width` bytes wide. A record
  // that cannot be read, or whose row count does not fit its size, is left empty: every accessor gives 0.
  MMScriptRecord(std::uint16_t id, std::int16_t row_width);
  MMScriptRecord(const MMScriptRecord&) = delete;
  MMScriptRecord& operator=(const MMScriptRecord&) = delete;

  std::uint8_t GetByte(std::int32_t row, std::int16_t offset) const;
  std::int16_t GetShort(std::int32_t row, std::int16_t offset) const;
  // Two cells, the one at `offset` the low half.
  std::int32_t GetLong(std::int32_t row, std::int16_t offset) const;
  std::uint32_t GetUnsignedLong(std::uint32_t row, std::int16_t offset) const;
  // The text whose pool offset is the 32-bit value at the cell; "" when that lies outside the pool.
  const char* GetText(std::int32_t row, std::int16_t offset) const;
  MMScriptRect& GetRect(MMScriptRect& out, std::int32_t row, std::int16_t offset) const;
  MMScriptPoint& GetPoint(MMScriptPoint& out, std::int32_t row, std::int16_t offset) const;
  // A record id of the same file: the cell's 14 index bits with this record's slot; 0xFFFF stays "none".
  std::uint16_t GetId(std::int32_t row, std::int16_t offset) const;
  // The row of match number n (from 0) among rows start, start + 1, ... whose 16-bit cell at `offset` equals
  // the low 16 bits of `key`; -1 when there are fewer matches. n = -1 gives `start` without searching.
  std::int32_t FindRow(std::int32_t start, std::int16_t offset, std::int32_t n, std::int32_t key) const;
  std::int32_t CountRows(std::int32_t start, std::int16_t offset, std::int32_t key) const;

  std::int32_t RowCount() const { return row_count_; }
  std::int16_t RowWidth() const { return row_width_; }
  std::int32_t DataSize() const { return size_; }
  std::uint16_t OwnId() const { return own_id_; }

 private:
  void Load(std::uint16_t id);
  void SetFailed();
  // The address of `width` bytes at (row, offset), or null when any of them lies outside the row or the data.
  const std::uint8_t* Cell(std::int64_t row, std::int16_t offset, int width) const {
    if (row < 0 || row >= row_count_ || offset < 0 || offset + width > row_width_) return nullptr;
    const std::int64_t at = row * row_width_ + offset;
    if (at + width > size_) return nullptr;
    return data_.get() + at;
  }
  std::int16_t CellAt(const std::uint8_t* at, int index) const;

  std::uint16_t own_id_ = 0;
  // The rows, the text pool, and one NUL more so that every text ends inside the block.
  struct FreeTagged {
    void operator()(std::uint8_t* block) const { MMFreeTagged(block); }
  };
  std::unique_ptr<std::uint8_t, FreeTagged> data_;
  std::int32_t row_count_ = 0;
  std::int16_t row_width_ = 0;
  std::int32_t size_ = 0;
};

// The accessors are called from everywhere in the title: kept inline.
inline std::int16_t MMScriptRecord::CellAt(const std::uint8_t* at, int index) const {
  std::int16_t value;
  std::memcpy(&value, at + 2 * index, sizeof value);
  return value;
}

inline std::uint8_t MMScriptRecord::GetByte(std::int32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(row, offset, 1);
  return at != nullptr ? *at : 0;
}

inline std::int16_t MMScriptRecord::GetShort(std::int32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(row, offset, 2);
  return at != nullptr ? CellAt(at, 0) : 0;
}

inline std::int32_t MMScriptRecord::GetLong(std::int32_t row, std::int16_t offset) const {
  return static_cast<std::int32_t>(
      GetUnsignedLong(row < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(row), offset));
}

inline std::uint32_t MMScriptRecord::GetUnsignedLong(std::uint32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(static_cast<std::int64_t>(row), offset, 4);
  if (at == nullptr) return 0;
  return static_cast<std::uint16_t>(CellAt(at, 0)) |
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(CellAt(at, 1))) << 16;
}

inline std::uint16_t MMScriptRecord::GetId(std::int32_t row, std::int16_t offset) const {
  const auto value = static_cast<std::uint16_t>(GetShort(row, offset));
  if (value == 0xFFFF) return 0xFFFF;
  return static_cast<std::uint16_t>((value & 0x3FFF) | (own_id_ & 0xC000));
}
