// The class folder identity reader on any file: what it takes is 16 lower-case hexadecimal digits, the file's
// first bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "classroom/shell/progress/class_folder_identity.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string id = ParseClassFolderId(std::span<const std::uint8_t>(data, size));
  if (id.empty()) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(id.size() == 16);
  FUZZ_CHECK(id.find_first_not_of("0123456789abcdef") == std::string::npos);
  FUZZ_CHECK(text.starts_with(id));
  FUZZ_CHECK(size <= 18);
  return 0;
}
