// Run-length encoded (RLE8) pixels from any bytes, decoded into a rectangle of the screen buffer: the
// decoder stops at the end of its bytes and writes nothing outside the destination rectangle. The first two
// bytes choose the picture's size and the next two the rectangle's place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "preschool/runtime/display/dibit_move.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  pebbrin::Dib picture;
  picture.width = 1 + data[0] % 64;
  picture.height = 1 + data[1] % 64;
  picture.compression = pebbrin::kRle8Pixels;
  if (!picture.allocate(size - 4, nullptr)) return 0;
  for (std::size_t i = 4; i < size; ++i) picture.bits()[i - 4] = data[i];

  const int left = 600 + data[2] % 40;  // near the right and bottom edges, so that clipping matters
  const int top = 440 + data[3] % 40;
  static pebbrin::Dib screen = pebbrin::Dib::make_plain(640, 480);  // all zero between runs
  static const std::vector<std::uint8_t> zeros(640, 0);
  const pebbrin::Rect32 at{left, top, left + picture.width - 1, top + picture.height - 1};
  const int answer = pebbrin::dibit_move(screen, at, picture, {0, 0, picture.width - 1, picture.height - 1});
  FUZZ_CHECK(answer == 1 || answer == -1);
  for (int y = 0; y < 480; ++y) {
    const std::size_t clean = y < top ? 640 : static_cast<std::size_t>(left);
    FUZZ_CHECK(std::memcmp(screen.row(y), zeros.data(), clean) == 0);
    if (y >= top) std::memset(screen.row(y) + left, 0, static_cast<std::size_t>(640 - left));
  }
  return 0;
}
