// A click-zone mask from any bytes, filled at points taken from the bytes: the fill changes exactly the
// start's region (the pixels of the start's value joined to it through neighbours in the buffer: the next
// and previous byte, the byte above and below), all of it to the value asked for, and nothing else.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/pictures/pcx_reader.h"
#include "adventure/story/flood_fill.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kWidth = 640;
constexpr std::size_t kPixels = kWidth * 480;

// The start's region, found by a depth-first walk of its own.
std::vector<bool> region_of(const std::vector<std::uint8_t>& mask, std::size_t start) {
  std::vector<bool> in(mask.size(), false);
  std::vector<std::size_t> open{start};
  in[start] = true;
  const auto visit = [&](std::size_t p) {
    if (in[p] || mask[p] != mask[start]) return;
    in[p] = true;
    open.push_back(p);
  };
  while (!open.empty()) {
    const std::size_t p = open.back();
    open.pop_back();
    if (p + 1 < kPixels) visit(p + 1);
    if (p >= 1) visit(p - 1);
    if (p >= kWidth) visit(p - kWidth);
    if (p + kWidth < kPixels) visit(p + kWidth);
  }
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  // The first five bytes give the point and the value; the rest is the mask file.
  const int x = (data[0] | data[1] << 8) % 700 - 30;
  const int y = (data[2] | data[3] << 8) % 540 - 30;
  const std::uint8_t value = data[4];
  std::vector<std::uint8_t> mask(kPixels, 0);
  vorrit::DecodePcx(std::span(data + 5, size - 5), vorrit::PictureTarget{mask, kWidth});
  const std::vector<std::uint8_t> before = mask;
  const bool changed = vorrit::FloodFill(mask, x, y, value);
  const bool inside = x >= 0 && y >= 0 && x < 640 && y < 480;
  const std::size_t start = inside ? static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x) : 0;
  FUZZ_CHECK(changed == (inside && before[start] != 0 && before[start] != value));
  if (!changed) {
    FUZZ_CHECK(mask == before);
    return 0;
  }
  const std::vector<bool> region = region_of(before, start);
  for (std::size_t i = 0; i < mask.size(); ++i) FUZZ_CHECK(mask[i] == (region[i] ? value : before[i]));
  return 0;
}
