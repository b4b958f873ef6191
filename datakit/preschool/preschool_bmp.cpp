/*
 * Encodes indexed pictures as bitmap files. write_picture prepares the pixel data first, because
 * the headers need its size, then writes the headers, the colour table and the pixels. RLE8 data
 * comes from encode_rle8, which encodes each row separately, so no run crosses a row boundary.
 */
#include "datakit/preschool/preschool_bmp.h"

#include "datakit/byte_writer.h"

namespace datakit::preschool {

namespace {

constexpr std::uint8_t kTransparent = 255;

// The count must be 3 to 255, since 0, 1 and 2 after a zero byte are RLE8 escape codes. The
// padding byte is not included in the count.
void literal(ByteWriter& out, const std::uint8_t* pixels, std::size_t count) {
  out.u8(0).u8(static_cast<std::uint8_t>(count));
  out.raw(std::span(pixels, count));
  if (count % 2 != 0) out.u8(0);
}

void encode_row(ByteWriter& out, const std::uint8_t* row, int width) {
  int x = 0;
  while (x < width) {
    // The count is one byte, so a run of 600 becomes 255, 255 and 90.
    int same = 1;
    while (x + same < width && same < 255 && row[x + same] == row[x]) ++same;
    if (same >= 2 || row[x] == kTransparent) {
      out.u8(static_cast<std::uint8_t>(same)).u8(row[x]);
      x += same;
      continue;
    }
    // Gather pixels that do not start a run of two and are not transparent.
    int length = 0;
    // This gathers at least one pixel, because row[x] is neither transparent nor equal to its
    // neighbour here, so the outer loop advances. For 5 6 7 7 it stops at length 2, leaving the
    // sevens for a run.
    while (x + length < width && length < 255 && row[x + length] != kTransparent &&
           !(x + length + 1 < width && row[x + length + 1] == row[x + length]))
      ++length;
    if (length >= 3) {
      literal(out, row + x, static_cast<std::size_t>(length));
    } else {
      // One or two pixels are too few for a literal group, so each becomes a run of one.
      for (int i = 0; i < length; ++i) out.u8(1).u8(row[x + i]);
    }
    x += length;
  }
}

}  // namespace

std::vector<std::uint8_t> encode_rle8(const IndexedPicture& picture) {
  ByteWriter out;
  for (int y = picture.height - 1; y >= 0; --y) {
    encode_row(out, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, picture.width);
    out.u8(0).u8(0);
  }
  out.u8(0).u8(1);
  return out.take();
}

std::vector<std::uint8_t> write_picture(const IndexedPicture& picture, const PictureOptions& options) {
  std::vector<std::uint8_t> pixels;
  if (options.rle8) {
    pixels = encode_rle8(picture);
  } else {
    const std::size_t stride = (static_cast<std::size_t>(picture.width) + 3) & ~std::size_t{3};
    pixels.assign(stride * picture.height, 0);
    // Bitmap rows are stored bottom up, so row 0 lands in the last stride. Bytes beyond the width
    // stay 0.
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        pixels[static_cast<std::size_t>(picture.height - 1 - y) * stride + x] = picture.at(x, y);
  }
  const std::uint32_t header = options.core_header ? 12 : 40;
  const std::uint32_t entry = options.core_header ? 3 : 4;
  const std::uint32_t table = options.colours * entry;
  // With a file header, a 40-byte header and 256 colours, the pixels start at 14 + 40 + 1024 =
  // 1078.
  const std::uint32_t pixel_offset = (options.file_header ? 14 : 0) + header + table;

  ByteWriter out;
  if (options.file_header) {
    out.raw("BM")
        .u32(pixel_offset + static_cast<std::uint32_t>(pixels.size()))
        .u16(0)
        .u16(0)
        .u32(pixel_offset);
  }
  if (options.core_header) {
    out.u32(12)
        .u16(static_cast<std::uint16_t>(picture.width))
        .u16(static_cast<std::uint16_t>(picture.height));
    out.u16(1).u16(8);
  } else {
    out.u32(40).i32(picture.width).i32(picture.height).u16(1).u16(8);
    out.u32(options.rle8 ? 1 : 0);
    out.u32(options.zero_image_size ? 0 : static_cast<std::uint32_t>(pixels.size()));
    // A full table of 256 colours is stored as 0, which the bitmap format reads as the maximum for
    // the bit depth.
    out.u32(2835).u32(2835).u32(options.colours == 256 ? 0 : options.colours).u32(0);
  }
  for (std::uint32_t i = 0; i < options.colours; ++i) {
    // The palette must have at least options.colours entries.
    const plat::Rgb c = picture.palette[i];
    out.u8(c.b).u8(c.g).u8(c.r);
    if (entry == 4) out.u8(0);
  }
  out.raw(pixels);
  return out.take();
}

IndexedPicture filled_picture(int width, int height, std::uint8_t index, int palette_seed) {
  IndexedPicture picture(width, height, index);
  picture.palette = adv::ramp_palette(palette_seed);
  return picture;
}

}  // namespace datakit::preschool
