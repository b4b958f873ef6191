/*
 * Writes an indexed picture as a BMP, either with a colour table and one byte per pixel or as
 * three-byte colours looked up in the palette. Sizes and offsets are worked out first, since the
 * headers state them before any pixel is written. The colour table, gap and rows that follow must
 * add up to those figures.
 */
#include "datakit/adventure_bmp.h"

#include "datakit/byte_writer.h"

namespace datakit::adv {

std::vector<std::uint8_t> write_bmp(const IndexedPicture& picture, const BmpOptions& options) {
  const bool indexed = options.bits_per_pixel == 8;
  const std::uint32_t table_entries = indexed ? (options.colours_used ? options.colours_used : 256) : 0;
  const std::uint32_t bytes_per_pixel = indexed ? 1 : 3;
  // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes indexed, or 15 rounded
  // up to 16 in true colour.
  const std::uint32_t stride = (picture.width * bytes_per_pixel + 3) / 4 * 4;
  const std::uint32_t image_bytes = stride * static_cast<std::uint32_t>(picture.height);
  // With the default options this is 14 + 40 + 1024 = 1078.
  const std::uint32_t pixel_offset =
      14 + options.info_header_bytes + table_entries * 4 + options.gap_before_pixels;

  ByteWriter out;
  out.raw("BM").u32(pixel_offset + image_bytes).u32(0).u32(pixel_offset);
  out.u32(options.info_header_bytes).i32(picture.width);
  // A negative height is how BMP marks rows stored top first; the row loop below follows the same
  // option.
  out.i32(options.top_down ? -picture.height : picture.height);
  out.u16(1).u16(options.bits_per_pixel).u32(options.compression).u32(image_bytes);
  out.i32(2835).i32(2835).u32(options.colours_used).u32(0);
  // The fields above fill exactly 40 bytes. A smaller header size would wrap this unsigned
  // subtraction.
  out.fill(options.info_header_bytes - 40);  // masks, colour space and the rest of the longer headers
  for (std::uint32_t i = 0; i < table_entries; ++i) {
    // A table longer than the palette (a broken file on purpose) is padded with black.
    const plat::Rgb c = i < picture.palette.size() ? picture.palette[i] : plat::Rgb{};
    out.u8(c.b).u8(c.g).u8(c.r).u8(0);
  }
  out.fill(options.gap_before_pixels, 0xEE);
  for (int row = 0; row < picture.height; ++row) {
    const int y = options.top_down ? row : picture.height - 1 - row;
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t index = picture.at(x, y);
      if (indexed) {
        out.u8(index);
      } else {
        const plat::Rgb c = picture.palette[index];
        out.u8(c.b).u8(c.g).u8(c.r);
      }
    }
    out.fill(stride - picture.width * bytes_per_pixel);
  }
  return out.take();
}

}  // namespace datakit::adv
