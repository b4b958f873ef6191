// A click-zone mask from any bytes, filled at points taken from the bytes: the fill stays inside the mask and
// changes only the start's region, to the value asked for.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/pictures/pcx_reader.h"
#include "adventure/story/flood_fill.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  // The first five bytes give the point and the value; the rest is the mask file.
  const int x = (data[0] | data[1] << 8) % 700 - 30;
  const int y = (data[2] | data[3] << 8) % 540 - 30;
  const std::uint8_t value = data[4];
  std::vector<std::uint8_t> mask(640 * 480, 0);
  vorrit::DecodePcx(std::span(data + 5, size - 5), vorrit::PictureTarget{mask, 640});
  const std::vector<std::uint8_t> before = mask;
  const bool changed = vorrit::FloodFill(mask, x, y, value);
  const bool inside = x >= 0 && y >= 0 && x < 640 && y < 480;
  FUZZ_CHECK(changed == (inside && before[static_cast<std::size_t>(y) * 640 + x] != 0 &&
                         before[static_cast<std::size_t>(y) * 640 + x] != value));
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != before[i])
      FUZZ_CHECK(mask[i] == value && before[i] == before[static_cast<std::size_t>(y) * 640 + x]);
  }
  return 0;
}
