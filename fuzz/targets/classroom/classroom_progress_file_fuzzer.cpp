// The progress file reader on any bytes: it never reads outside the input, and a file it calls complete
// formats back to the same counters and the same child's name.
#include <cstddef>
#include <cstdint>

#include "classroom/shell/progress/player_progress.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProgressCounters counters{};
  const ProgressReadResult result = ParseProgressText({data, size}, counters);
  if (result == ProgressReadResult::kComplete) {
    const std::string text = FormatProgressText(counters);
    ProgressCounters again{};
    FUZZ_CHECK(ParseProgressText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, again) ==
               ProgressReadResult::kComplete);
    FUZZ_CHECK(again == counters);
    // The child the file names, written back with its counters, is read back as the same name.
    if (const auto player = ProgressFilePlayer({data, size})) {
      const std::string named = FormatProgressText(counters, *player);
      FUZZ_CHECK(ProgressFilePlayer({reinterpret_cast<const std::uint8_t*>(named.data()), named.size()}) ==
                 player);
    }
  }
  if (result == ProgressReadResult::kOtherVersion) {
    for (const auto& group : counters)
      for (const auto& cell : group)
        for (const std::int16_t value : cell) FUZZ_CHECK(value == 0);
  }
  return 0;
}
