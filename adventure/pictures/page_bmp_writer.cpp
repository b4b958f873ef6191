/*
 * Builds a complete BMP file in memory by appending its parts in file order: file header, info
 * header, colour table, pixel rows. The fields have no names here, so their order and widths are
 * the format, and adding or dropping one shifts all that follows.
 */
#include "adventure/pictures/page_bmp_writer.h"

namespace vorrit {

namespace {

// Low byte first whatever the machine's own order: 1078 (0x0436) becomes 0x36, 0x04.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<std::uint8_t> EncodePageBmp(std::span<const std::uint8_t> page, const PaletteBytes& palette) {
  // 14 + 40 header bytes and 256 table entries of 4; with 210000 pixels this makes kPageFileBytes.
  constexpr std::uint32_t kPixelOffset = 1078;
  constexpr std::uint32_t kImageBytes = kPageWidth * kPageHeight;
  if (page.size() != kImageBytes) return {};
  std::vector<std::uint8_t> out;
  out.reserve(kPageFileBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kPageFileBytes);
  Put32(out, 0);
  Put32(out, kPixelOffset);
  Put32(out, 40);
  Put32(out, kPageWidth);
  Put32(out, kPageHeight);
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);
  Put32(out, kImageBytes);
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolutions and colour counts
  for (int i = 0; i < 256; ++i) {
    out.push_back(palette[i * 3 + 2]);
    out.push_back(palette[i * 3 + 1]);
    out.push_back(palette[i * 3 + 0]);
    out.push_back(0);
  }
  // The positive height written above means bottom-up, so the last row goes first. Rows of 600
  // bytes are a multiple of four and need no padding.
  for (int row = kPageHeight - 1; row >= 0; --row) {
    const auto line = page.subspan(static_cast<std::size_t>(row) * kPageWidth, kPageWidth);
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

}  // namespace vorrit
