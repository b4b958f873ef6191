// Writes script files ("ZUDU Script"): a header, the record offsets, an optional second table, then the
// records. Files are sparse: records that were never touched are written empty (a row count of 0), so a file
// of thousands of records costs a few bytes each. Records are built as rows of 16-bit cells plus a text pool.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/byte_writer.h"

namespace datakit {

// One record: rows of `row_width` bytes (16-bit cells at even byte offsets) and a pool of texts behind them.
class ScriptRecordBuilder {
 public:
  explicit ScriptRecordBuilder(int row_width = 10) : row_width_(row_width) {}

  int row_width() const { return row_width_; }
  int row_count() const { return static_cast<int>(rows_.size()); }

  // Starts a new row of zero cells; the setters below write into the last row.
  ScriptRecordBuilder& row();
  // A row with a tag in its first cell and values in the cells after it.
  ScriptRecordBuilder& tagged(std::int16_t tag, std::initializer_list<std::int16_t> values = {});
  ScriptRecordBuilder& cell(int byte_offset, std::int16_t value);
  // Two cells, the low half at `byte_offset`.
  ScriptRecordBuilder& long_at(int byte_offset, std::int32_t value);
  // Adds the text to the pool and stores its pool offset as a 32-bit value.
  ScriptRecordBuilder& text_at(int byte_offset, std::string_view text);
  // Adds a NUL-terminated text to the pool; returns its offset.
  std::uint32_t add_text(std::string_view text);
  // Raw bytes appended to the pool as they are (for a pool without a final NUL).
  ScriptRecordBuilder& raw_pool(std::string_view bytes);
  // The row count written to the file, when it should differ from the rows built.
  ScriptRecordBuilder& claim_rows(std::int32_t count);

  // The record's bytes (row count, rows, pool) in the given order.
  void write(ByteWriter& out) const;

 private:
  int row_width_;
  std::vector<std::vector<std::int16_t>> rows_;
  std::string pool_;
  std::optional<std::int32_t> claimed_rows_;
};

struct ScriptFileDamage {
  std::optional<std::array<std::uint8_t, 16>> kind_field;
  std::optional<std::int16_t> version;
  std::optional<std::int16_t> record_count;  // replaces N in the header only
  std::optional<std::int16_t> second_count;  // replaces M in the header only
  std::map<int, std::int32_t> offsets;       // offset table entries replaced by index
  std::optional<std::size_t> cut_to;         // the file ends after this many bytes
};

class ScriptFileWriter {
 public:
  explicit ScriptFileWriter(int record_count, std::uint16_t file_id = 0, ByteOrder order = ByteOrder::Little)
      : record_count_(record_count), file_id_(file_id), order_(order) {}

  // The record at `index`, made on first use with rows of `row_width` bytes.
  ScriptRecordBuilder& record(int index, int row_width = 10);
  ScriptFileWriter& timestamp(std::uint32_t stamp);
  // A non-empty table gives M = its size - 1.
  ScriptFileWriter& second_table(std::vector<std::int32_t> values);
  ScriptFileDamage& damage() { return damage_; }

  std::vector<std::uint8_t> bytes() const;

 private:
  int record_count_;
  std::uint16_t file_id_;
  ByteOrder order_;
  std::uint32_t timestamp_ = 0;
  std::vector<std::int32_t> second_table_;
  std::map<int, ScriptRecordBuilder> records_;
  ScriptFileDamage damage_;
};

}  // namespace datakit
