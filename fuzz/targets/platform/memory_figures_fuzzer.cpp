// The memory figures reader on any /proc/meminfo text: refused without a usable total, otherwise figures that
// hold together (nothing available beyond its total, a load of at most 100 percent).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/process/memory_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto figures = plat::parse_meminfo(text);
  if (!figures) return 0;
  FUZZ_CHECK(figures->total_physical > 0);
  FUZZ_CHECK(figures->available_physical <= figures->total_physical);
  FUZZ_CHECK(figures->available_page_file <= figures->total_page_file);
  FUZZ_CHECK(figures->total_physical <= figures->total_page_file);
  FUZZ_CHECK(figures->available_virtual <= figures->total_virtual);
  FUZZ_CHECK(figures->load_percent <= 100);
  return 0;
}
