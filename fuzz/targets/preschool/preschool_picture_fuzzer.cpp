// The preschool title's picture reader, from any bytes: an accepted picture is 8-bit, 1..4096 pixels a side,
// with at most 256 colours and, when plain, all its rows present; drawing it onto the screen buffer (plain
// rows or run-length decoding) stays inside the buffer whatever the rectangles.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "preschool/runtime/display/dib.h"
#include "preschool/runtime/display/dibit_move.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const pebbrin::Dib picture = pebbrin::parse_dib(std::span(data, size), nullptr, error);
  if (picture.empty()) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(picture.width >= 1 && picture.width <= pebbrin::kMaxDibSide);
  FUZZ_CHECK(picture.height >= 1 && picture.height <= pebbrin::kMaxDibSide);
  FUZZ_CHECK(picture.colours.size() <= 256);
  if (!picture.compressed())
    FUZZ_CHECK(picture.bits().size() >= static_cast<std::size_t>(picture.stride()) * picture.height);

  pebbrin::Dib screen = pebbrin::Dib::make_plain(640, 480);
  const pebbrin::Rect32 whole{0, 0, picture.width - 1, picture.height - 1};
  pebbrin::dibit_move(screen, {0, 0, 639, 479}, picture, whole);
  pebbrin::dibit_move(screen, {-20, 470, 700, 900}, picture, {picture.width / 2, -5, picture.width + 9, 3});
  return 0;
}
