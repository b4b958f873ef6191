/*
 * Collects script records in memory and turns them into a file in one pass. A ScriptRecordBuilder
 * holds the rows and the text pool of one record; ScriptFileWriter keeps the builders by index and
 * has each write itself when bytes() reaches its number. Offsets are patched in as the records
 * land, and the damage that overwrites finished bytes comes after that. bytes() is const, so it
 * can be called again after more changes.
 */
#include "datakit/script_file_writer.h"

#include <algorithm>

namespace datakit {

ScriptRecordBuilder& ScriptRecordBuilder::row() {
  rows_.emplace_back(static_cast<std::size_t>(row_width_ / 2), 0);
  return *this;
}

ScriptRecordBuilder& ScriptRecordBuilder::tagged(std::int16_t tag,
                                                 std::initializer_list<std::int16_t> values) {
  row().cell(0, tag);
  int at = 2;
  for (std::int16_t value : values) {
    cell(at, value);
    at += 2;
  }
  return *this;
}

ScriptRecordBuilder& ScriptRecordBuilder::cell(int byte_offset, std::int16_t value) {
  if (rows_.empty()) row();
  // Byte offsets are halved into cell numbers: offset 4 is the third cell. at() throws when the
  // offset lies past the row, so a row of 10 bytes takes offsets 0 to 8.
  rows_.back().at(static_cast<std::size_t>(byte_offset / 2)) = value;
  return *this;
}

ScriptRecordBuilder& ScriptRecordBuilder::long_at(int byte_offset, std::int32_t value) {
  // The low half goes first in either byte order: 0x00012345 gives the cells 0x2345 and 0x0001.
  cell(byte_offset, static_cast<std::int16_t>(value & 0xFFFF));
  return cell(byte_offset + 2, static_cast<std::int16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF));
}

std::uint32_t ScriptRecordBuilder::add_text(std::string_view text) {
  // Offsets count from the start of the pool: after "ab" at 0 the next text is at 3.
  const auto offset = static_cast<std::uint32_t>(pool_.size());
  pool_.append(text);
  pool_.push_back('\0');
  return offset;
}

ScriptRecordBuilder& ScriptRecordBuilder::text_at(int byte_offset, std::string_view text) {
  return long_at(byte_offset, static_cast<std::int32_t>(add_text(text)));
}

ScriptRecordBuilder& ScriptRecordBuilder::raw_pool(std::string_view bytes) {
  pool_.append(bytes);
  return *this;
}

ScriptRecordBuilder& ScriptRecordBuilder::claim_rows(std::int32_t count) {
  claimed_rows_ = count;
  return *this;
}

void ScriptRecordBuilder::write(ByteWriter& out) const {
  out.i32(claimed_rows_.value_or(static_cast<std::int32_t>(rows_.size())));
  for (const auto& cells : rows_) {
    for (std::int16_t value : cells) out.i16(value);
  }
  out.raw(pool_);
}

ScriptRecordBuilder& ScriptFileWriter::record(int index, int row_width) {
  // An existing record keeps its first row width, whatever is passed later. References stay valid
  // while other records are added, because the map does not move its entries.
  return records_.try_emplace(index, row_width).first->second;
}

ScriptFileWriter& ScriptFileWriter::timestamp(std::uint32_t stamp) {
  timestamp_ = stamp;
  return *this;
}

ScriptFileWriter& ScriptFileWriter::second_table(std::vector<std::int32_t> values) {
  second_table_ = std::move(values);
  return *this;
}

std::vector<std::uint8_t> ScriptFileWriter::bytes() const {
  ByteWriter out(order_);
  // Five values give 4; an empty table gives 0 and nothing is written for it.
  const auto second_count = static_cast<std::int16_t>(second_table_.empty() ? 0 : second_table_.size() - 1);
  out.text_field("ZUDU Script", 16);
  out.u16(order_ == ByteOrder::Little ? 0x4949 : 0x4D4D);
  out.i16(damage_.version.value_or(2));
  out.u16(file_id_);
  out.u32(timestamp_);
  out.i16(damage_.record_count.value_or(static_cast<std::int16_t>(record_count_)));
  out.i16(damage_.second_count.value_or(second_count));
  const std::size_t offsets_at = out.size();
  out.fill(4 * (static_cast<std::size_t>(record_count_) + 1));
  // Tests the real count, so a damaged one in the header leaves the layout as it was.
  if (second_count > 0) {
    for (std::int32_t value : second_table_) out.i32(value);
  }
  for (int i = 0; i < record_count_; ++i) {
    out.patch_u32(offsets_at + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(out.size()));
    const auto found = records_.find(i);
    if (found == records_.end()) {
      out.i32(0);
    } else {
      found->second.write(out);
    }
  }
  out.patch_u32(offsets_at + 4 * static_cast<std::size_t>(record_count_),
                static_cast<std::uint32_t>(out.size()));
  for (const auto& [index, value] : damage_.offsets) {
    out.patch_u32(offsets_at + 4 * static_cast<std::size_t>(index), static_cast<std::uint32_t>(value));
  }
  std::vector<std::uint8_t> result = out.take();
  if (damage_.kind_field) std::copy(damage_.kind_field->begin(), damage_.kind_field->end(), result.begin());
  if (damage_.cut_to && *damage_.cut_to < result.size()) result.resize(*damage_.cut_to);
  return result;
}

}  // namespace datakit
