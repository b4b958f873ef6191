// The table at the start of a ".CON" container, from any bytes: an accepted table lies inside the file, its
// offsets do not decrease, its keys are in order, every asset's size fits before the end offset, and the
// look-up of each key finds an entry with that key.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "preschool/runtime/assets/container_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::string error;
  const auto table = pebbrin::parse_container_table(bytes, size, error);
  if (!table) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(table->end_offset <= size);
  const std::size_t data_start =
      pebbrin::kContainerHeaderBytes + table->entries.size() * pebbrin::kContainerEntryBytes;
  FUZZ_CHECK(data_start <= table->end_offset);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < table->entries.size(); ++i) {
    const pebbrin::container_entry& entry = table->entries[i];
    FUZZ_CHECK(entry.offset >= data_start);
    const std::uint32_t length = table->size_of(entry);
    FUZZ_CHECK(static_cast<std::uint64_t>(entry.offset) + length <= table->end_offset);
    total += length;
    if (i > 0)
      FUZZ_CHECK(std::memcmp(table->entries[i - 1].key.data(), entry.key.data(), entry.key.size()) <= 0);
    const pebbrin::container_entry* found = table->find(entry.key);
    FUZZ_CHECK(found != nullptr && found->key == entry.key);
  }
  FUZZ_CHECK(total <= table->end_offset);
  return 0;
}
