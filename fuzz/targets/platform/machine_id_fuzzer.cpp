// The machine id reader on any machine-id file: what it takes is a plain file name of 32 hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/process/machine_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto id = plat::machine_id_from(text);
  if (!id) return 0;
  FUZZ_CHECK(id->size() == 32);
  FUZZ_CHECK(id->find_first_not_of("0123456789abcdef") == std::string::npos);
  FUZZ_CHECK(text.starts_with(*id));
  return 0;
}
