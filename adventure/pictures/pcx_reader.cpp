/*
 * Decodes a PCX picture in two passes over its run data. DecodePcx checks the header and splits
 * off the palette trailer, PcxDataCovers then confirms that the codes make enough output, and only
 * after that does DecodePcxRuns write pixels. That order must stay, because the decoding pass
 * reads its input without checking for the end.
 */
#include "adventure/pictures/pcx_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/files/byte_reader.h"
#include "adventure/pictures/pcx_runs.h"
#include "adventure/pictures/picture_texts.h"

namespace vorrit {

namespace {

constexpr std::uint8_t kPcxMaker = 0x0A;
constexpr std::uint8_t kPaletteMarker = 0x0C;

bool HasTrailer(std::span<const std::uint8_t> file) {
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
  const plat::ByteReader header(file);
  // The size test comes first because the header fields below are dereferenced without a check of
  // their own.
  if (!header.has(0, kPcxHeaderBytes) || *header.u8(0) != kPcxMaker) return PictureLoad::failure(kPcxDamaged);
  if (*header.u8(3) != 8 || *header.u8(65) != 1) return PictureLoad::failure(kPcxNot256Colours);

  const int x_min = *header.u16(4), y_min = *header.u16(6);
  const int x_max = *header.u16(8), y_max = *header.u16(10);
  const int bytes_per_line = *header.u16(66);
  if (x_max < x_min || y_max < y_min) return PictureLoad::failure(kPcxDamaged);
  // Both corners are inclusive: 0 to 639 is 640 pixels.
  const int width = x_max - x_min + 1;
  const int height = y_max - y_min + 1;
  if (width != target.width) return PictureLoad::failure(PcxWrongWidth(target.width));
  if (bytes_per_line < width) return PictureLoad::failure(kPcxDamaged);

  PictureLoad load;
  load.width = width;
  load.has_palette = PcxTrailerPalette(file, load.palette);
  // The trailer is kept out of the run data, so palette bytes cannot be taken for pixels when the
  // rows run short.
  const std::size_t data_end = file.size() - (load.has_palette ? kPcxPaletteTrailerBytes : 0);

  // The whole stream is checked before the destination is touched: a picture whose data runs out leaves
  // the destination as it was.
  const int rows = std::min(height, target.rows());
  const PcxScanLines lines{target.pixels.data(), static_cast<std::size_t>(width),
                           static_cast<std::size_t>(bytes_per_line), static_cast<std::size_t>(rows)};
  const auto data = file.subspan(kPcxHeaderBytes, data_end - kPcxHeaderBytes);
  // Only the rows that fit the target are asked for, so a file cut off in rows that would not be
  // shown still loads.
  if (!PcxDataCovers(data, lines.stream_bytes())) return PictureLoad::failure(kPcxDamaged);
  DecodePcxRuns(data, lines);
  load.height = rows;
  load.ok = true;
  return load;
}

}  // namespace vorrit
