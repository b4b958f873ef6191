// The adventure title's PCX reader on any file: a refusal says why and leaves the target as it was, a picture
// never writes past its target, into a full 640x480 screen or into a short strip of another width.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adventure/pictures/pcx_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

void decode_into(std::span<const std::uint8_t> file, int width, int rows) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * rows, 0xA5);
  const vorrit::PictureLoad load = vorrit::DecodePcx(file, {pixels, width});
  if (!load.ok) {
    FUZZ_CHECK(!load.message.empty());
    FUZZ_CHECK(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0xA5; }));
    return;
  }
  FUZZ_CHECK(load.width == width);
  FUZZ_CHECK(load.height >= 0 && load.height <= rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  decode_into(file, 640, 480);
  decode_into(file, 17, 3);
  vorrit::PaletteBytes palette{};
  vorrit::PcxTrailerPalette(file, palette);
  return 0;
}
