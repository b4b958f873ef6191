// The preschool title's wave file reader, from any bytes: an accepted file gives a block of the silence lead
// and at least four samples, never more sample bytes than the file holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
  return 0;
}
