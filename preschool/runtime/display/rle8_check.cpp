#include "preschool/runtime/display/rle8_check.h"

namespace pebbrin {

namespace {

std::string at_byte(const char* what, std::size_t at) {
  return std::string(what) + ", at byte " + std::to_string(at) + " of its run-length codes";
}

}  // namespace

std::optional<std::string> rle8_fault(std::span<const std::uint8_t> codes, int width, int height) {
  std::size_t at = 0;
  int rows_left = height;  // rows not yet ended; the codes are in the top row when it is 1
  long column = 0;
  // The drawing reads a code only while two bytes are left: a last odd byte is never a code.
  while (at + 1 < codes.size()) {
    const std::size_t code_at = at;
    const std::uint8_t count = codes[at];
    const std::uint8_t value = codes[at + 1];
    at += 2;
    if (count == 0 && value == 1) return std::nullopt;  // the end of the picture, wherever it comes
    if (rows_left == 0) return at_byte("a code past the top of the picture", code_at);
    if (count == 0 && value == 0) {  // the end of a row
      --rows_left;
      column = 0;
      continue;
    }
    const long pixels = count > 0 ? count : value;  // a run, or that many literal pixels
    if (column + pixels > width) return at_byte("a run past the end of its row", code_at);
    column += pixels;
    if (count > 0) continue;
    if (codes.size() - at < value) return at_byte("literal pixels past the end of the data", code_at);
    at += value + (value & 1u);  // literal pixels are padded to an even count
  }
  if (rows_left > 0) return "the run-length data ends before the picture is whole";
  return std::nullopt;
}

}  // namespace pebbrin
