/*
 * Copies one record out of its script file and answers all reads from that copy, so the file is
 * not needed once Load returns. The record's first four bytes are the row count, the rest is rows
 * and text pool. A failure at any step ends in SetFailed, and zero rows then make the accessors
 * give their empty values without a separate error state.
 */
#include "framework/resources/script_record.h"

#include <cstring>

#include "framework/memory/mm_safe_heap.h"
#include "framework/resources/script_file.h"
#include "framework/streams/byte_swap.h"
#include "framework/tasks/mm_ticker.h"

// Only the slot bits are kept, for GetId to put on the ids it returns: 0x8005 leaves 0x8000.
MMScriptRecord::MMScriptRecord(std::uint16_t id, std::int16_t row_width)
    : own_id_(static_cast<std::uint16_t>(id & 0xC000)), row_width_(row_width) {
  Load(id);
}

// The clearing trusts size_ to match the block, so Load sets the two together. The row width
// becomes 4 whatever the caller asked for, which also replaces a negative one.
void MMScriptRecord::SetFailed() {
  if (data_) std::memset(data_.get(), 0, static_cast<std::size_t>(size_) + 1);
  row_count_ = 0;
  row_width_ = 4;
}

void MMScriptRecord::Load(std::uint16_t id) {
  MMScriptFile* file = MMScriptFile::InSlot(id);
  const std::int16_t index = static_cast<std::int16_t>(id & 0x3FFF);
  if (file == nullptr || !file->IsValidItem(index) || row_width_ < 0) {
    size_ = 0;
    SetFailed();
    return;
  }
  const std::int32_t size = file->GetItemSize(index) - 4;
  if (size < 0) {
    size_ = 0;
    SetFailed();
    return;
  }
  size_ = size;
  data_.reset(
      static_cast<std::uint8_t*>(MMAllocateTagged(MMDefaultHeap, static_cast<std::size_t>(size) + 1)));
  if (!data_) {
    size_ = 0;
    SetFailed();
    return;
  }
  data_.get()[size] = 0;

  MMCDFileStream& stream = file->Stream();
  // Each record read starts clean: an earlier failed record must not take the rest of the file with it.
  stream.ClearError();
  if (!stream.Seek(file->GetItemOffset(index), kMMSeekStart)) return SetFailed();
  MMTheTicker().TickForRead(4);
  std::int32_t rows = 0;
  if (!stream.ReadLongs(&rows, 1)) return SetFailed();
  MMTheTicker().TickForRead(static_cast<std::uint32_t>(size));
  if (!stream.Read(data_.get(), static_cast<std::uint32_t>(size))) return SetFailed();
  // The rows must fit in the data; a count that claims more would send the swap and the accessors past it.
  if (rows < 0 || static_cast<std::int64_t>(rows) * row_width_ > size) return SetFailed();
  row_count_ = rows;
  if (stream.Swaps() && row_width_ >= 2) {
    // Whole cells inside each row; the text pool stays as stored.
    const int cells_per_row = row_width_ / 2;
    // Going row by row keeps an odd width right: at 7 bytes, three cells are swapped and the last
    // byte is left alone. A 32-bit value is swapped as two cells, since GetUnsignedLong joins the
    // halves itself.
    for (std::int32_t row = 0; row < rows; ++row) {
      MMSwapShorts(data_.get() + static_cast<std::int64_t>(row) * row_width_,
                   static_cast<std::uint32_t>(cells_per_row));
    }
  }
}

// The pool is what the rows leave over. With 96 data bytes and 9 rows of 10, it has 6 bytes, so
// offsets 0 to 5 are accepted and 6 gives "". The pointer lives only as long as the record.
const char* MMScriptRecord::GetText(std::int32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(row, offset, 4);
  if (at == nullptr) return "";
  const std::int64_t rows_end = static_cast<std::int64_t>(row_count_) * row_width_;
  const std::int64_t pool_size = size_ - rows_end;
  const std::int32_t text = GetLong(row, offset);
  if (text < 0 || text >= pool_size) return "";
  return reinterpret_cast<const char*>(data_.get() + rows_end + text);
}

MMScriptRect& MMScriptRecord::GetRect(MMScriptRect& out, std::int32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(row, offset, 8);
  out = at == nullptr ? MMScriptRect{}
                      : MMScriptRect{CellAt(at, 0), CellAt(at, 1), CellAt(at, 2), CellAt(at, 3)};
  return out;
}

MMScriptPoint& MMScriptRecord::GetPoint(MMScriptPoint& out, std::int32_t row, std::int16_t offset) const {
  const std::uint8_t* at = Cell(row, offset, 4);
  out = at == nullptr ? MMScriptPoint{} : MMScriptPoint{CellAt(at, 0), CellAt(at, 1)};
  return out;
}

// With cells 5, 7, 5, 5, key 5, start 0 and n = 1, row 0 is match 0 and row 2 is returned. The n =
// -1 case comes first, so it gives back even a negative start unchanged.
std::int32_t MMScriptRecord::FindRow(std::int32_t start, std::int16_t offset, std::int32_t n,
                                     std::int32_t key) const {
  if (n == -1) return start;
  if (start < 0) start = 0;
  if (n < 0 || offset < 0 || offset + 2 > row_width_) return -1;
  const auto wanted = static_cast<std::int16_t>(key);
  std::int32_t matches = 0;
  for (std::int32_t row = start; row < row_count_; ++row) {
    // Cell is not needed here: the offset was checked above, and Load accepted only rows that fit
    // in the data.
    if (CellAt(data_.get() + static_cast<std::int64_t>(row) * row_width_ + offset, 0) != wanted) continue;
    if (matches == n) return row;
    ++matches;
  }
  return -1;
}

// Matches as FindRow does, but an offset outside the row gives 0 rather than -1.
std::int32_t MMScriptRecord::CountRows(std::int32_t start, std::int16_t offset, std::int32_t key) const {
  if (start < 0) start = 0;
  if (offset < 0 || offset + 2 > row_width_) return 0;
  const auto wanted = static_cast<std::int16_t>(key);
  std::int32_t count = 0;
  for (std::int32_t row = start; row < row_count_; ++row) {
    if (CellAt(data_.get() + static_cast<std::int64_t>(row) * row_width_ + offset, 0) == wanted) ++count;
  }
  return count;
}
