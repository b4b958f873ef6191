// The preschool title's picture reader, from any bytes: an accepted picture is 8-bit, 1..4096 pixels a side,
// with at most 256 colours and, when plain, all its rows present, when run-length, codes that fit it; drawing
// it onto the screen buffer (plain rows or run-length decoding) stays inside the buffer whatever the
// rectangles. Written again by the picture writer (plain rows, or its RLE8 codes for what the play area shows
// of a run-length picture), it reads back as the same colours and pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "datakit/preschool/preschool_bmp.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets/preschool/rle8_pictures.h"
#include "preschool/runtime/display/dib.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/display/rle8_check.h"

namespace {

// The plain picture's pixels, top row first.
datakit::preschool::IndexedPicture plain_pixels(const pebbrin::Dib& picture) {
  datakit::preschool::IndexedPicture pixels(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(picture.row(y), picture.width, pixels.pixels.begin() + static_cast<long>(y) * picture.width);
  return pixels;
}

void check_written_again(const pebbrin::Dib& picture) {
  datakit::preschool::IndexedPicture pixels =
      picture.compressed() ? fuzzing::decode_rle8(picture) : plain_pixels(picture);
  std::copy(picture.colours.begin(), picture.colours.end(), pixels.palette.begin());
  datakit::preschool::PictureOptions options;
  options.rle8 = picture.compressed();
  options.colours = static_cast<std::uint32_t>(picture.colours.size());
  const auto file = datakit::preschool::write_picture(pixels, options);
  std::string error;
  const pebbrin::Dib again = pebbrin::parse_dib(file, nullptr, error);
  FUZZ_CHECK(!again.empty());
  FUZZ_CHECK(again.compression == picture.compression);
  FUZZ_CHECK(again.width == pixels.width && again.height == pixels.height);
  FUZZ_CHECK(again.colours == picture.colours);
  const auto read = again.compressed() ? fuzzing::decode_rle8(again) : plain_pixels(again);
  FUZZ_CHECK(read.pixels == pixels.pixels);
}

}  // namespace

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
  else
    FUZZ_CHECK(!pebbrin::rle8_fault(picture.bits(), picture.width, picture.height));

  pebbrin::Dib screen = pebbrin::Dib::make_plain(640, 480);
  const pebbrin::Rect32 whole{0, 0, picture.width - 1, picture.height - 1};
  pebbrin::dibit_move(screen, {0, 0, 639, 479}, picture, whole);
  pebbrin::dibit_move(screen, {-20, 470, 700, 900}, picture, {picture.width / 2, -5, picture.width + 9, 3});
  check_written_again(picture);
  return 0;
}
