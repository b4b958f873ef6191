// The table at the start of a ".CON" container: a signed 16-bit table size T, a 32-bit end offset E, then
// T / 14 entries of a 9-character key, a 32-bit absolute data offset and a loose flag, sorted by key. An
// asset's data runs from its offset to the next entry's offset (the last one's to E).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "preschool/runtime/assets/asset_name.h"

namespace pebbrin {

inline constexpr std::size_t kContainerHeaderBytes = 6;
inline constexpr std::size_t kContainerEntryBytes = 14;

struct container_entry {
  asset_key_text key{};
  std::uint32_t offset = 0;
  std::uint8_t loose = 0;  // non-zero: the asset is a loose file, not in this container
};

struct container_table {
  std::vector<container_entry> entries;
  std::uint32_t end_offset = 0;

  // The entry of the key (binary search over the sorted keys), or null.
  const container_entry* find(const asset_key_text& key) const;
  // The bytes of the asset of `entry`.
  std::uint32_t size_of(const container_entry& entry) const;
};

// The table size T from the first six bytes; nullopt when fewer are given.
std::optional<std::int16_t> container_table_bytes(std::span<const std::uint8_t> header);

// Reads and checks the table from the file's first 6 + T bytes: T is not negative and a multiple of 14,
// 6 + T <= E <= the file's size, the offsets do not decrease and lie within [6 + T, E], and the keys are in
// order. On failure `error` says what is wrong.
std::optional<container_table> parse_container_table(std::span<const std::uint8_t> start,
                                                     std::uint64_t file_size, std::string& error);

}  // namespace pebbrin
