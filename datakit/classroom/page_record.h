// Paint page records, written from the format's description: a 16-bit packed flag (little-endian), then
// either the 32-bit length of a run-length image (head {width, height, flags 1, 0}, 32-bit row offsets from
// the image's start, row codes) and the image, or the size word (width low, height high) and the rows of
// exactly width bytes. Damaged variants for the readers' error paths.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace datakit::classroom {

// `pixels` holds `height` rows of `width` bytes, top row first.
std::vector<std::uint8_t> page_record_packed(std::span<const std::uint8_t> pixels, int width, int height);
std::vector<std::uint8_t> page_record_raw(std::span<const std::uint8_t> pixels, int width, int height);

// The packed record with its length field replaced (the image bytes are kept as they are).
std::vector<std::uint8_t> page_record_with_length(std::vector<std::uint8_t> record, std::int32_t length);
// The packed record with row y's table entry replaced.
std::vector<std::uint8_t> page_record_with_row_offset(std::vector<std::uint8_t> record, int y,
                                                      std::uint32_t offset);

}  // namespace datakit::classroom
