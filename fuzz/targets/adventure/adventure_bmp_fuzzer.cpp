// The adventure title's BMP reader on any file: a refusal says why, and a picture fits the buffer it was
// given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/pictures/bmp_reader.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  for (const std::size_t target_size : {std::size_t{640} * 480, std::size_t{600} * 8}) {
    std::vector<std::uint8_t> target(target_size);
    const vorrit::PictureLoad load = vorrit::DecodeBmp(file, target);
    if (!load.ok) {
      FUZZ_CHECK(!load.message.empty());
      continue;
    }
    FUZZ_CHECK(load.width > 0 && load.height >= 0);
    FUZZ_CHECK(static_cast<std::size_t>(load.width) * static_cast<std::size_t>(load.height) <= target_size);
  }
  return 0;
}
