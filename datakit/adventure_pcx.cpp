/*
 * Writes a picture as PCX: a 128-byte header, run-length coded scan lines and, if asked for, a
 * palette at the end. Each scan line is first built unpacked, one per plane, and then coded. It is
 * coded either by itself or, when runs may cross lines, together with the others as one stream.
 */
#include "datakit/adventure_pcx.h"

#include "datakit/byte_writer.h"

namespace datakit::adv {

namespace {

// Run-length codes for one stream of bytes: runs of up to 63 as (0xC0 | n, value); a single byte below 0xC0
// as itself.
void encode(const std::vector<std::uint8_t>& line, const PcxOptions& options, ByteWriter& out) {
  // The count sits in the low six bits, hence the limit of 63: 70 bytes of value 7 become FF 07 C7
  // 07. A single 0xC5 must be written as C1 C5, because alone it would read as a run count.
  std::size_t i = 0;
  while (i < line.size()) {
    const std::uint8_t value = line[i];
    std::size_t run = 1;
    while (i + run < line.size() && line[i + run] == value && run < 63) ++run;
    // The option affects a lone 192; two or more in a row are still written as a run.
    const bool bare = value < 0xC0 || (options.bare_192 && value == 0xC0);
    if (run == 1 && bare) {
      out.u8(value);
    } else {
      out.u8(static_cast<std::uint8_t>(0xC0 | run)).u8(value);
    }
    i += run;
  }
}

}  // namespace

std::vector<std::uint8_t> write_pcx(const IndexedPicture& picture, const PcxOptions& options) {
  const int bytes_per_line =
      options.bytes_per_line > 0 ? options.bytes_per_line : (picture.width + 1) / 2 * 2;
  ByteWriter out;
  out.u8(0x0A).u8(5).u8(1).u8(static_cast<std::uint8_t>(options.bits_per_pixel));
  // The header stores the last column and row, not the size, so 640 x 480 is written as 639 and
  // 479.
  out.u16(0)
      .u16(0)
      .u16(static_cast<std::uint16_t>(picture.width - 1))
      .u16(static_cast<std::uint16_t>(picture.height - 1));
  out.u16(72).u16(72);
  out.fill(48);  // 16-colour palette, unused
  out.u8(0);
  out.u8(static_cast<std::uint8_t>(options.planes));
  out.u16(static_cast<std::uint16_t>(bytes_per_line));
  out.u16(1);  // palette is colour
  out.u16(0).u16(0);
  out.fill(54);

  std::vector<std::uint8_t> stream;
  for (int y = 0; y < picture.height; ++y) {
    for (int plane = 0; plane < options.planes; ++plane) {
      // Starting from zeros pads a line longer than the picture; a shorter one drops the
      // right-hand pixels.
      std::vector<std::uint8_t> line(static_cast<std::size_t>(bytes_per_line), 0);
      for (int x = 0; x < picture.width && x < bytes_per_line; ++x) {
        const std::uint8_t index = picture.at(x, y);
        if (options.planes == 1) {
          line[x] = index;
        } else {
          const plat::Rgb c = picture.palette[index];
          // Planes follow one another within a row: red, green, then blue.
          line[x] = plane == 0 ? c.r : plane == 1 ? c.g : c.b;
        }
      }
      if (options.runs_cross_lines) {
        stream.insert(stream.end(), line.begin(), line.end());
      } else {
        encode(line, options, out);
      }
    }
  }
  if (options.runs_cross_lines) encode(stream, options, out);

  if (options.palette_trailer) {
    out.u8(0x0C);
    for (const plat::Rgb& c : picture.palette) out.u8(c.r).u8(c.g).u8(c.b);
  }
  return out.take();
}

}  // namespace datakit::adv
