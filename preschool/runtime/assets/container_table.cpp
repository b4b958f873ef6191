/*
 * Turns the first bytes of a container into a table and looks assets up in it. Parsing checks the
 * order of keys and offsets once; the binary search and the size calculation then rely on that
 * order without testing it again.
 */
#include "preschool/runtime/assets/container_table.h"

#include <algorithm>
#include <cstring>

#include "platform/files/byte_reader.h"

namespace pebbrin {

namespace {

bool key_less(const asset_key_text& a, const asset_key_text& b) {
  return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

}  // namespace

// With equal keys, which parsing accepts, the first one is returned. The pointer leads into
// `entries` and is good only while that vector is unchanged.
const container_entry* container_table::find(const asset_key_text& key) const {
  const auto found =
      std::lower_bound(entries.begin(), entries.end(), key,
                       [](const container_entry& e, const asset_key_text& k) { return key_less(e.key, k); });
  if (found == entries.end() || found->key != key) return nullptr;
  return &*found;
}

// `entry` must be an element of this table's own vector, not a copy, because its index is worked
// out from its address. With offsets 34 and 100 and an end offset of 150, the sizes are 66 and 50.
std::uint32_t container_table::size_of(const container_entry& entry) const {
  const auto index = static_cast<std::size_t>(&entry - entries.data());
  const std::uint32_t next = index + 1 < entries.size() ? entries[index + 1].offset : end_offset;
  return next - entry.offset;
}

std::optional<std::int16_t> container_table_bytes(std::span<const std::uint8_t> header) {
  if (header.size() < kContainerHeaderBytes) return std::nullopt;
  // Low byte first: 0x1C 0x00 gives 28, two entries. From 0x8000 up the value turns negative.
  return static_cast<std::int16_t>(header[0] | (header[1] << 8));
}

std::optional<container_table> parse_container_table(std::span<const std::uint8_t> start,
                                                     std::uint64_t file_size, std::string& error) {
  const std::optional<std::int16_t> t = container_table_bytes(start);
  if (!t) {
    error = "short container header";
    return std::nullopt;
  }
  // Negative sizes must go before the cast below, which would make them huge. Zero passes and
  // gives an empty table.
  if (*t < 0 || *t % static_cast<int>(kContainerEntryBytes) != 0) {
    error = "bad table size";
    return std::nullopt;
  }
  const std::size_t table_bytes = static_cast<std::size_t>(*t);
  const std::size_t data_start = kContainerHeaderBytes + table_bytes;
  if (start.size() < data_start) {
    error = "short container table";
    return std::nullopt;
  }
  container_table table;
  table.end_offset = plat::ByteReader(start).u32(2).value_or(0);
  if (table.end_offset < data_start || table.end_offset > file_size) {
    error = "bad end offset";
    return std::nullopt;
  }
  // Starting at the data's first byte refuses a first asset that would lie inside the table.
  std::uint32_t previous_offset = static_cast<std::uint32_t>(data_start);
  for (std::size_t at = kContainerHeaderBytes; at < data_start; at += kContainerEntryBytes) {
    container_entry entry;
    std::memcpy(entry.key.data(), start.data() + at, entry.key.size());
    entry.offset = plat::ByteReader(start).u32(at + 9).value_or(0);
    entry.loose = start[at + 13];
    // Equal offsets pass and mean an asset of no bytes; a falling offset would make the
    // subtraction in size_of() wrap.
    if (entry.offset < previous_offset || entry.offset > table.end_offset) {
      error = "bad asset offset";
      return std::nullopt;
    }
    if (!table.entries.empty() && key_less(entry.key, table.entries.back().key)) {
      error = "keys out of order";
      return std::nullopt;
    }
    previous_offset = entry.offset;
    table.entries.push_back(entry);
  }
  return table;
}

}  // namespace pebbrin
