// The standard MIDI file reader on any file: a refusal says why, and a file that reads has tracks and a
// length.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/midi/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto info = plat::read_midi_file(std::span<const std::uint8_t>(data, size), error);
  if (!info) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(info->tracks >= 1 && info->format >= 0 && info->format <= 2 && info->division != 0);
  return 0;
}
