// Writes resource files (pictures, sounds, movies): the common header with item offsets, names and values,
// the kind's columns, then the item bytes. Broken variants for the readers' error paths are made by the
// `Damage` fields, applied after the file has been laid out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datakit/byte_writer.h"

namespace datakit {

struct ResourceItem {
  std::string name;  // up to 31 characters are kept
  std::uint32_t value = 0;
  std::vector<std::uint8_t> data;
};

struct ResourceFileDamage {
  std::optional<std::array<std::uint8_t, 16>> kind_field;  // replaces the 16 bytes of the kind name
  std::optional<std::int16_t> version;
  std::optional<std::int16_t> count;    // replaces N in the header only
  std::map<int, std::int32_t> offsets;  // offset table entries replaced by index
  std::optional<std::size_t> cut_to;    // the file ends after this many bytes
  bool unterminated_names = false;      // names fill all 32 bytes without a NUL
};

struct ResourceFileLayout {
  std::string kind_name = "ZUDU Pictures";
  std::int16_t version = 3;
  std::uint16_t file_id = 0;
  std::uint32_t timestamp = 0;
  ByteOrder order = ByteOrder::Little;
  // Writes the kind's columns, which follow the values; the writer is set to the file's byte order.
  std::function<void(ByteWriter&)> columns;
  std::vector<ResourceItem> items;
  ResourceFileDamage damage;
};

// The bytes of the file. Item data starts right after the columns, items one after the other.
std::vector<std::uint8_t> write_resource_file(const ResourceFileLayout& layout);

// The byte-order mark a file of this order carries.
std::uint16_t byte_order_mark(ByteOrder order);

}  // namespace datakit
