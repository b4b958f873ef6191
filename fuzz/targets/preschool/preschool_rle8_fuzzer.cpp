// Run-length encoded (RLE8) pixels from any bytes, decoded into a rectangle of the screen buffer: the
// decoder stops at the end of its bytes, writes nothing outside the destination rectangle, on any of its
// four sides, and inside it shows the part of the picture that decoding the whole picture gives. That
// picture, encoded again by the picture writer, decodes to the same pixels. The first two bytes choose the
// picture's size and the next two the rectangle's place. The picture reader takes the codes in a picture
// file exactly when the run-length check finds that they fit, and the writer's codes always fit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/targets/preschool/rle8_pictures.h"
#include "preschool/runtime/display/dib.h"
#include "preschool/runtime/display/dibit_move.h"
#include "preschool/runtime/display/rle8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::vector<std::uint8_t> codes(data + 4, data + size);
  const pebbrin::Dib picture = fuzzing::rle8_picture(1 + data[0] % 64, 1 + data[1] % 64, codes);
  if (picture.empty()) return 0;
  // The picture reader takes these codes in a file exactly when they fit the picture, and then says nothing;
  // otherwise it says why.
  const std::optional<std::string> fault = pebbrin::rle8_fault(codes, picture.width, picture.height);
  std::string error;
  const pebbrin::Dib read =
      pebbrin::parse_dib(fuzzing::rle8_file(picture.width, picture.height, codes), nullptr, error);
  FUZZ_CHECK(read.empty() == fault.has_value());
  FUZZ_CHECK(!fault || error == *fault);
  const datakit::preschool::IndexedPicture whole = fuzzing::decode_rle8(picture);

  // Anywhere from partly off the left and top edges to partly off the right and bottom ones, so that every
  // side of the rectangle and every clipping edge is tried. The screen is all the transparent colour between
  // runs, so that what the picture leaves alone reads as what decoding the whole picture leaves alone.
  const int left = data[2] * 700 / 256 - 40;
  const int top = data[3] * 540 / 256 - 40;
  static pebbrin::Dib screen = [] {
    pebbrin::Dib plain = pebbrin::Dib::make_plain(640, 480);
    std::fill(plain.bits().begin(), plain.bits().end(), pebbrin::kTransparentIndex);
    return plain;
  }();
  const pebbrin::Rect32 at{left, top, left + picture.width - 1, top + picture.height - 1};
  const int answer = pebbrin::dibit_move(screen, at, picture, {0, 0, picture.width - 1, picture.height - 1});
  FUZZ_CHECK(answer == 1 || answer == -1);
  // The part of the rectangle on the screen shows the picture from its top-left corner (the rectangle is cut
  // to the screen, then the picture to the rectangle); nothing changed above, below, left or right of it.
  // Then the rectangle is cleared again.
  const int first_x = std::clamp(left, 0, 640), end_x = std::clamp(at.right + 1, 0, 640);
  const int first_y = std::clamp(top, 0, 480);
  for (int y = 0; y < 480; ++y) {
    std::uint8_t* row = screen.row(y);
    const bool in_rows = y >= top && y <= at.bottom;
    const int inside_from = in_rows ? first_x : 640, inside_to = in_rows ? end_x : 640;
    for (int x = 0; x < 640; ++x) {
      if (x >= inside_from && x < inside_to) {
        FUZZ_CHECK(row[x] == whole.at(x - first_x, y - first_y));
        row[x] = pebbrin::kTransparentIndex;
      } else {
        FUZZ_CHECK(row[x] == pebbrin::kTransparentIndex);
      }
    }
  }

  const pebbrin::Dib again =
      fuzzing::rle8_picture(whole.width, whole.height, datakit::preschool::encode_rle8(whole));
  FUZZ_CHECK(!again.empty());
  FUZZ_CHECK(!pebbrin::rle8_fault(again.bits(), again.width, again.height));  // the writer's codes always fit
  FUZZ_CHECK(fuzzing::decode_rle8(again).pixels == whole.pixels);
  return 0;
}
