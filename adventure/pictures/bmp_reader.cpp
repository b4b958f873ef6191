/*
 * Reads an 8-bit uncompressed BMP by checking everything first and copying last. DecodeBmp judges
 * the header fields, then fetches the colour table and the pixel block as bounded ranges, and
 * writes to `target` only when both are there, so a failed load leaves it as it was. Rows are
 * packed from the start of `target` at the picture's width.
 */
#include "adventure/pictures/bmp_reader.h"

#include <cstdlib>

#include "platform/files/byte_reader.h"
#include "adventure/pictures/picture_texts.h"

namespace vorrit {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kSmallestInfoHeader = 40;

}  // namespace

PictureLoad DecodeBmp(std::span<const std::uint8_t> file, std::span<std::uint8_t> target) {
  const plat::ByteReader in(file);
  // These 54 bytes cover every fixed field read below, the last being bytes 46 to 49.
  if (!in.has(0, kFileHeaderBytes + kSmallestInfoHeader) || file[0] != 'B' || file[1] != 'M') {
    return PictureLoad::failure(kBmpDamaged);
  }
  const std::uint32_t pixel_offset = *in.u32(10);
  const std::uint32_t info_size = *in.u32(14);
  const std::int32_t width = *in.i32(18);
  const std::int32_t stored_height = *in.i32(22);
  const std::uint16_t bit_count = *in.u16(28);
  const std::uint32_t compression = *in.u32(30);
  std::uint32_t colours_used = *in.u32(46);

  if (info_size < kSmallestInfoHeader) return PictureLoad::failure(kBmpDamaged);
  if (width != 640 && width != 600) return PictureLoad::failure(kBmpWrongSize);
  if (bit_count != 8) return PictureLoad::failure(kBmpNot256Colours);
  if (compression != 0) return PictureLoad::failure(kBmpCompressed);
  // Zero stands for the full 256 colours. The upper limit below keeps the palette index within
  // 767.
  if (colours_used == 0) colours_used = 256;
  if (colours_used > 256 || stored_height == 0) return PictureLoad::failure(kBmpDamaged);

  const bool top_down = stored_height < 0;
  // Widened before the sign is dropped, since -2147483648 has no positive 32-bit counterpart.
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(stored_height));
  if (height * width > static_cast<std::int64_t>(target.size())) return PictureLoad::failure(kBmpWrongSize);

  PictureLoad load;
  load.width = width;
  load.height = static_cast<int>(height);
  load.has_palette = true;
  // The table starts behind the info header, whose length may exceed 40. Its entries are four
  // bytes, blue first; the loop reorders them to red, green, blue and drops the fourth.
  const auto table = in.bytes(kFileHeaderBytes + info_size, colours_used * 4u);
  if (!table) return PictureLoad::failure(kBmpDamaged);
  for (std::uint32_t i = 0; i < colours_used; ++i) {
    load.palette[i * 3 + 0] = (*table)[i * 4 + 2];
    load.palette[i * 3 + 1] = (*table)[i * 4 + 1];
    load.palette[i * 3 + 2] = (*table)[i * 4 + 0];
  }

  // Rows are padded to four bytes; the last row need not carry its padding.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t pixel_bytes =
      stride * static_cast<std::size_t>(height - 1) + static_cast<std::size_t>(width);
  const auto pixels = in.bytes(pixel_offset, pixel_bytes);
  if (!pixels) return PictureLoad::failure(kBmpDamaged);
  for (std::int64_t row = 0; row < height; ++row) {
    // In a bottom-up file of 350 rows, stored row 0 goes to row 349.
    const std::int64_t dest_row = top_down ? row : height - 1 - row;
    const auto src = pixels->subspan(static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(width));
    std::copy(src.begin(), src.end(), target.begin() + dest_row * width);
  }
  load.ok = true;
  return load;
}

}  // namespace vorrit
