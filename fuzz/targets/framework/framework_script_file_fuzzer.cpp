// The classroom framework's script files on any bytes: a file is refused at load, or every record of it reads
// through the bounds-checked accessors without a read outside its block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/resources/script_file.h"
#include "framework/resources/script_record.h"
#include "fuzz/framework_drive.h"
#include "fuzz/fuzz_check.h"

namespace {

// Both limits bound the work of one input, whatever counts the file announces.
constexpr int kMaxRecords = 32;
constexpr int kMaxRows = 64;

// The row width comes from the caller, not the file, so one block can be read as rows of several
// widths.
void read_record(std::uint16_t id, std::int16_t row_width) {
  const MMScriptRecord record(id, row_width);
  FUZZ_CHECK(record.RowCount() >= 0);
  // The product is taken in 64 bits so that it cannot overflow; bytes left over after the last
  // whole row are allowed.
  FUZZ_CHECK(static_cast<std::int64_t>(record.RowCount()) * record.RowWidth() <= record.DataSize());
  const std::int32_t rows = std::min(record.RowCount(), kMaxRows);
  // Starts one row before the first and, with up to kMaxRows rows, ends one past the last.
  for (std::int32_t row = -1; row <= rows; ++row) {
    // Width 10 gives offsets -2 to 12; width 7 gives -2 to 8, where a short at 6 crosses the row's
    // end.
    for (std::int16_t offset = -2; offset <= record.RowWidth() + 2; offset += 2) {
      record.GetByte(row, offset);
      record.GetShort(row, offset);
      record.GetLong(row, offset);
      record.GetId(row, offset);
      const char* text = record.GetText(row, offset);
      FUZZ_CHECK(text != nullptr);
      FUZZ_CHECK(std::strlen(text) <= static_cast<std::size_t>(record.DataSize()));
      MMScriptRect rect;
      record.GetRect(rect, row, offset);
      MMScriptPoint point;
      record.GetPoint(point, row, offset);
    }
    record.FindRow(row, 0, 1, 7);
    record.CountRows(row, 2, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDrive drive;
  drive.put("FUZZ.MMS", data, size);
  if (MMScriptFile::Load("C:\\", "FUZZ.MMS")) {
    for (std::uint16_t slot = 0; slot < MMScriptFile::kSlotCount; ++slot) {
      // The top two bits hold the slot and the low 14 the record: slot 1, record 5 is 0x4005.
      const auto base = static_cast<std::uint16_t>(slot << 14);
      const MMScriptFile* file = MMScriptFile::InSlot(base);
      if (file == nullptr) continue;
      const int records = std::min<int>(file->RecordCount(), kMaxRecords);
      for (int i = 0; i < records; ++i) {
        FUZZ_CHECK(file->GetItemOffset(static_cast<std::int16_t>(i)) >= 0);
        FUZZ_CHECK(file->GetItemSize(static_cast<std::int16_t>(i)) >= 0);
        for (const std::int16_t width : {2, 10, 7}) read_record(static_cast<std::uint16_t>(base | i), width);
      }
      read_record(static_cast<std::uint16_t>(base | 0x3FFF), 10);  // past the last record
    }
  }
  // Runs after a refused load too, so the next input starts with no script file loaded.
  MMScriptFile::UnloadAll();
  return 0;
}
