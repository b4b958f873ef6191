// Run-length encoded (RLE8) pixels from any bytes, decoded into a rectangle of the screen buffer: the
// decoder stops at the end of its bytes and writes nothing outside the destination rectangle, on any of its
// four sides. The first two bytes choose the picture's size and the next two the rectangle's place.
#include <algorithm>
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

  // Anywhere from partly off the left and top edges to partly off the right and bottom ones, so that every
  // side of the rectangle and every clipping edge is tried.
  const int left = data[2] * 700 / 256 - 40;
  const int top = data[3] * 540 / 256 - 40;
  static pebbrin::Dib screen = pebbrin::Dib::make_plain(640, 480);  // all zero between runs
  const pebbrin::Rect32 at{left, top, left + picture.width - 1, top + picture.height - 1};
  const int answer = pebbrin::dibit_move(screen, at, picture, {0, 0, picture.width - 1, picture.height - 1});
  FUZZ_CHECK(answer == 1 || answer == -1);
  // Nothing changed above, below, left or right of the rectangle; then the rectangle is cleared again.
  const int first_x = std::clamp(left, 0, 640), end_x = std::clamp(at.right + 1, 0, 640);
  for (int y = 0; y < 480; ++y) {
    const std::uint8_t* row = screen.row(y);
    const bool in_rows = y >= top && y <= at.bottom;
    const int inside_from = in_rows ? first_x : 640, inside_to = in_rows ? end_x : 640;
    for (int x = 0; x < 640; ++x) {
      if (x >= inside_from && x < inside_to) continue;
      FUZZ_CHECK(row[x] == 0);
    }
    if (in_rows && end_x > first_x)
      std::memset(screen.row(y) + first_x, 0, static_cast<std::size_t>(end_x - first_x));
  }
  return 0;
}
