// The headless input script parser: any text either parses or is refused with a message naming the line, and
// what parses keeps the promises the backend relies on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = plat::headless::parse_script(text, error);
  if (!script) {
    FUZZ_CHECK(error.rfind("script line ", 0) == 0);
    return 0;
  }
  // Events come in line order and lines may not go back in time.
  for (std::size_t i = 1; i < script->events.size(); ++i) {
    FUZZ_CHECK(script->events[i - 1].time_ms <= script->events[i].time_ms);
  }
  // Screenshot names become file names inside the screenshot folder: never a path.
  for (const auto& shot : script->shots) {
    FUZZ_CHECK(!shot.name.empty() && shot.name != "." && shot.name != "..");
    FUZZ_CHECK(shot.name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos);
  }
  return 0;
}
