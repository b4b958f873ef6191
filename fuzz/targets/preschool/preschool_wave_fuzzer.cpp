// The preschool title's wave file reader, from any bytes: an accepted file gives a block of the silence lead
// and at least four samples, never more sample bytes than the file holds, and past the four silenced ones
// the samples are the bytes of a "data" chunk of the file that has that many.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "preschool/runtime/sound/wave_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto block = pebbrin::load_wave_data(std::span(data, size), error);
  if (!block) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(block->samples <= size);
  FUZZ_CHECK(block->bytes.size() >= pebbrin::kSoundLead + pebbrin::kSilencedSamples);
  FUZZ_CHECK(block->bytes.size() == pebbrin::kSoundLead + std::max<std::size_t>(block->samples, 4));
  const auto silence = std::span(block->bytes).first(pebbrin::kSoundLead + pebbrin::kSilencedSamples);
  FUZZ_CHECK(std::all_of(silence.begin(), silence.end(), [](std::uint8_t b) { return b == 0x80; }));
  const auto kept = std::span(block->bytes).subspan(silence.size());
  bool found = false;
  for (std::size_t at = 0; !found && at + 8 <= size; ++at) {
    if (std::memcmp(data + at, "data", 4) != 0) continue;
    const std::uint32_t length = static_cast<std::uint32_t>(data[at + 4] | data[at + 5] << 8 | data[at + 6] << 16) |
                                 static_cast<std::uint32_t>(data[at + 7]) << 24;
    const std::size_t body = at + 8 + pebbrin::kSilencedSamples;
    found = length == block->samples && (block->samples <= pebbrin::kSilencedSamples ||
                                         (body + kept.size() <= size &&
                                          std::equal(kept.begin(), kept.end(), data + body)));
  }
  FUZZ_CHECK(found);
  return 0;
}
