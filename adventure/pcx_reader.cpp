/*
 * Decodes 8-bit single-plane PCX data straight into the caller's pixel buffer. DecodePcx checks
 * the header, sets the palette trailer apart from the run data, then expands codes one at a time
 * through `put`, which turns a position in the scan line stream into a row and column. Pixels are
 * stored as they are decoded, so data that runs out is reported after earlier pixels have been
 * written.
 */
#include "adventure/pcx_reader.h"

#include <algorithm>
#include <cstring>

#include "adventure/byte_reader.h"
#include "adventure/picture_texts.h"

namespace vorrit {

namespace {

constexpr std::uint8_t kPcxMaker = 0x0A;
constexpr std::uint8_t kPaletteMarker = 0x0C;
// Bytes above this start a run; 192 itself is a pixel value.
constexpr std::uint8_t kRunThreshold = 192;

bool HasTrailer(std::span<const std::uint8_t> file) {
  // Room for header and trailer together is required, so taking the trailer off the file never
  // moves the end of the data before its start.
  return file.size() >= kPcxHeaderBytes + kPcxPaletteTrailerBytes &&
         file[file.size() - kPcxPaletteTrailerBytes] == kPaletteMarker;
}

}  // namespace

bool PcxTrailerPalette(std::span<const std::uint8_t> file, PaletteBytes& palette) {
  if (!HasTrailer(file)) return false;
  std::memcpy(palette.data(), file.data() + file.size() - palette.size(), palette.size());
  return true;
}

PictureLoad DecodePcx(std::span<const std::uint8_t> file, PictureTarget target) {
  const ByteReader header(file);
  if (!header.has(0, kPcxHeaderBytes) || *header.u8(0) != kPcxMaker) return PictureLoad::failure(kPcxDamaged);
  if (*header.u8(3) != 8 || *header.u8(65) != 1) return PictureLoad::failure(kPcxNot256Colours);

  const int x_min = *header.u16(4), y_min = *header.u16(6);
  const int x_max = *header.u16(8), y_max = *header.u16(10);
  const int bytes_per_line = *header.u16(66);
  if (x_max < x_min || y_max < y_min) return PictureLoad::failure(kPcxDamaged);
  const int width = x_max - x_min + 1;
  const int height = y_max - y_min + 1;
  if (width != target.width) return PictureLoad::failure(PcxWrongWidth(target.width));
  // Width is at least 1 by now, so this also keeps the divisor in `put` from being zero.
  if (bytes_per_line < width) return PictureLoad::failure(kPcxDamaged);

  PictureLoad load;
  load.width = width;
  load.has_palette = PcxTrailerPalette(file, load.palette);
  const std::size_t data_end = file.size() - (load.has_palette ? kPcxPaletteTrailerBytes : 0);

  // Rows are decoded as one stream of scan lines bytes_per_line long, of which the first `width` bytes are
  // shown; a run may cross from one scan line into the next.
  const int rows = std::min(height, target.rows());
  const std::size_t wanted = static_cast<std::size_t>(rows) * static_cast<std::size_t>(bytes_per_line);
  std::size_t produced = 0;
  std::size_t in = kPcxHeaderBytes;
  auto put = [&](std::uint8_t value, std::size_t count) {
    // With width 5 and 6 bytes per line, stream byte 13 is row 2, column 1 and goes to pixel 11;
    // column 5 is padding, counted but not stored. A run that reaches past the last wanted row is
    // cut here.
    for (; count > 0 && produced < wanted; --count, ++produced) {
      const std::size_t row = produced / static_cast<std::size_t>(bytes_per_line);
      const std::size_t column = produced % static_cast<std::size_t>(bytes_per_line);
      if (column < static_cast<std::size_t>(width))
        target.pixels[row * static_cast<std::size_t>(width) + column] = value;
    }
  };
  while (produced < wanted) {
    if (in >= data_end) return PictureLoad::failure(kPcxDamaged);
    const std::uint8_t byte = file[in++];
    if (byte <= kRunThreshold) {
      put(byte, 1);
      continue;
    }
    if (in >= data_end) return PictureLoad::failure(kPcxDamaged);
    // Code 197 repeats the next byte 5 times. A single pixel of value 200 has to be stored as a
    // run of one: 193, 200.
    put(file[in++], byte - kRunThreshold);
  }
  load.height = rows;
  load.ok = true;
  return load;
}

}  // namespace vorrit
