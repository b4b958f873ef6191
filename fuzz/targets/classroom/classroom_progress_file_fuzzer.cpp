// The progress file reader on any bytes: it never reads outside the input, and a file it calls complete
// formats back to the same counters, the same child's name, the same kept rounds and the same remembered row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "classroom/shell/class_list/remembered/remembered_row.h"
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
  // The kept rounds the file says it holds: each a round's name, each once, and no more than a file keeps;
  // written back with its counters and child, read back the same, in the same order.
  const std::vector<std::string> rounds = ProgressFileRounds({data, size});
  FUZZ_CHECK(rounds.size() <= kMaxProgressRounds);
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    FUZZ_CHECK(IsRoundName(rounds[i]));
    for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(rounds[i] != rounds[j]);
  }
  if (result != ProgressReadResult::kComplete) FUZZ_CHECK(rounds.empty());
  if (!rounds.empty()) {
    const std::string player = ProgressFilePlayer({data, size}).value_or(std::string());
    const std::string text = FormatProgressText(counters, player, rounds);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    FUZZ_CHECK(ProgressFileRounds({bytes, text.size()}) == rounds);
    FUZZ_CHECK(ProgressFilePlayer({bytes, text.size()}).value_or(std::string()) == player);
  }
  // The class list's row the file remembers: read back the same once written, never longer than a line may
  // be.
  if (const auto line = ProgressFileRow({data, size})) {
    if (const auto row = ParseRememberedRow(*line)) {
      const std::string written = FormatRememberedRow(*row);
      FUZZ_CHECK(written.size() <= kMaxRememberedLine);
      FUZZ_CHECK(ParseRememberedRow(written) == row);
    }
  }
  if (result == ProgressReadResult::kOtherVersion) {
    for (const auto& group : counters)
      for (const auto& cell : group)
        for (const std::int16_t value : cell) FUZZ_CHECK(value == 0);
  }
  return 0;
}
