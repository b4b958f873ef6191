// The classroom framework's LZSS unpacker on any bytes. The input's first two bytes (little-endian) give the
// unpacked size, the rest is the packed data; the output buffer is exactly that size, so a write past it is
// caught.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/codecs/lzss.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int32_t unpacked = data[0] | (data[1] << 8);
  const std::int32_t stored = static_cast<std::int32_t>(size - 2);
  const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[unpacked]);
  const int complete = MMLzssDecode(out.get(), data + 2, unpacked, stored);
  FUZZ_CHECK(complete == 0 || complete == 1);
  return 0;
}
