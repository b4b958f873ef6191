/*
 * Builds paint page records as byte vectors, with every number laid down low byte first whatever
 * the host's order. A packed record wraps the run-length image from rle_encode_picture, while a
 * raw one copies the pixel rows. The two variant makers take a finished packed record by value and
 * overwrite four bytes of it, so its size and all its other bytes stay the same.
 */
#include "datakit/classroom/page_record.h"

#include "datakit/picture_rle.h"

namespace datakit::classroom {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Bytes that would fall past the end are dropped, so a field outside the record never makes it
// grow.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    if (at + static_cast<std::size_t>(i) < out.size())
      out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::vector<std::uint8_t> page_record_packed(std::span<const std::uint8_t> pixels, int width, int height) {
  RlePictureOptions options;
  // Entries must be 32 bits wide, since page_record_with_row_offset steps through the table 4
  // bytes a row.
  options.long_row_table = true;
  const std::vector<std::uint8_t> image = rle_encode_picture(pixels, width, height, options);
  std::vector<std::uint8_t> out;
  put16(out, 1);
  put32(out, static_cast<std::uint32_t>(image.size()));
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

std::vector<std::uint8_t> page_record_raw(std::span<const std::uint8_t> pixels, int width, int height) {
  std::vector<std::uint8_t> out;
  put16(out, 0);
  // 64 by 48 gives 0x00300040, stored as 40 00 30 00.
  put32(out, static_cast<std::uint32_t>(width) | (static_cast<std::uint32_t>(height) << 16));
  out.insert(out.end(), pixels.begin(), pixels.begin() + static_cast<long>(width) * height);
  return out;
}

std::vector<std::uint8_t> page_record_with_length(std::vector<std::uint8_t> record, std::int32_t length) {
  set32(record, 2, static_cast<std::uint32_t>(length));
  return record;
}

std::vector<std::uint8_t> page_record_with_row_offset(std::vector<std::uint8_t> record, int y,
                                                      std::uint32_t offset) {
  // The table begins at byte 14, after 6 bytes of flag and length and the image's 8-byte head; row
  // 2's entry is at 22.
  set32(record, 6 + 8 + 4 * static_cast<std::size_t>(y), offset);
  return record;
}

}  // namespace datakit::classroom
