// The mount table reader on any text: every entry it gives comes from one line of at least seven fields, with
// the escapes decoded (a decoded field is never longer than the text it came from).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/files/volumes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = plat::parse_mount_table(text);
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  FUZZ_CHECK(entries.size() <= lines);
  for (const plat::MountEntry& entry : entries) {
    FUZZ_CHECK(!entry.mount_point.empty() && !entry.fs_type.empty() && !entry.source.empty());
    FUZZ_CHECK(entry.mount_point.size() <= size && entry.fs_type.size() <= size &&
               entry.source.size() <= size);
  }
  return 0;
}
