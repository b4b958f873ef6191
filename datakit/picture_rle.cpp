/*
 * Encodes pixel rows into run and literal codes and puts a head and an offset table in front of
 * them. rle_encode_picture encodes row by row and hands the results to rle_picture_from_rows,
 * which also accepts rows made elsewhere and copies their codes unchanged.
 */
#include "datakit/picture_rle.h"

#include <algorithm>

namespace datakit {

std::vector<std::uint8_t> rle_encode_row(std::span<const std::uint8_t> row, int end_fill, bool transparent) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> literal;
  auto flush_literal = [&] {
    std::size_t at = 0;
    while (at < literal.size()) {
      const std::size_t n = std::min<std::size_t>(128, literal.size() - at);
      // A literal count of 1 would give code 127, which means a run, so a single byte goes out as
      // a run of one. Counts 2 to 128 map to 0x80 to 0xFE, leaving 0xFF for the end of the row.
      if (n == 1) {
        out.push_back(0x00);
        out.push_back(literal[at]);
      } else {
        out.push_back(static_cast<std::uint8_t>(n + 126));
        out.insert(out.end(), literal.begin() + static_cast<long>(at),
                   literal.begin() + static_cast<long>(at + n));
      }
      at += n;
    }
    literal.clear();
  };
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && row[i + run] == row[i]) ++run;
    // Pending literals must go out before the run to keep pixel order. A pair of equal bytes stays
    // literal unless it is transparent 0.
    if (run >= 3 || (transparent && row[i] == 0)) {
      flush_literal();
      // A run of 300 is split into 128, 128 and 44, with codes 0x7F, 0x7F and 0x2B.
      for (std::size_t left = run; left > 0;) {
        const std::size_t n = std::min<std::size_t>(128, left);
        out.push_back(static_cast<std::uint8_t>(n - 1));
        out.push_back(row[i]);
        left -= n;
      }
    } else {
      literal.insert(literal.end(), row.begin() + static_cast<long>(i),
                     row.begin() + static_cast<long>(i + run));
    }
    i += run;
  }
  flush_literal();
  if (end_fill >= 0) {
    out.push_back(0xFF);
    out.push_back(static_cast<std::uint8_t>(end_fill));
  }
  return out;
}

std::vector<std::uint8_t> rle_picture_from_rows(int width, const std::vector<std::vector<std::uint8_t>>& rows,
                                                const RlePictureOptions& options) {
  ByteWriter w(options.order);
  const auto height = static_cast<std::uint16_t>(rows.size());
  const std::uint16_t flags =
      static_cast<std::uint16_t>((options.long_row_table ? 1 : 0) | (options.transparent ? 2 : 0));
  w.u16(static_cast<std::uint16_t>(width)).u16(height).u16(flags).u16(0);
  // Offsets count from the head, so the first row follows 8 bytes and the table: three rows with
  // 32-bit entries start at 20. With 16-bit entries each offset must fit in 65535.
  std::size_t offset = 8 + rows.size() * (options.long_row_table ? 4 : 2);
  for (const auto& r : rows) {
    if (options.long_row_table) {
      w.u32(static_cast<std::uint32_t>(offset));
    } else {
      w.u16(static_cast<std::uint16_t>(offset));
    }
    offset += r.size();
  }
  for (const auto& r : rows) w.raw(r);
  return w.take();
}

std::vector<std::uint8_t> rle_encode_picture(std::span<const std::uint8_t> pixels, int width, int height,
                                             const RlePictureOptions& options) {
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < height; ++y) {
    // The -1 leaves out the end-of-row code, so a row's codes cover exactly width pixels. The span
    // must hold width x height pixels.
    rows.push_back(
        rle_encode_row(pixels.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                                      static_cast<std::size_t>(width)),
                       -1, options.transparent));
  }
  return rle_picture_from_rows(width, rows, options);
}

}  // namespace datakit
