// Writes picture files: the common resource header, then per picture a flag byte (4 = colour 0 not drawn,
// 8 = run-length), its size (width low 16 bits, height high 16 bits), its unpacked size (> 0 when the item is
// LZSS-packed) and its palette number, then the palette count and 1024-byte palettes, then the items.
// Written from the format's description, independently of the framework's reader.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "datakit/byte_writer.h"
#include "datakit/resource_file_writer.h"

namespace datakit {

// Blue, green, red, flags.
using PaletteBytes = std::array<std::array<std::uint8_t, 4>, 256>;

struct PictureSpec {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height, top row first
  bool run_length = false;           // stored with datakit's run-length encoder (32-bit row table)
  bool short_row_table = false;      // run-length with a 16-bit row table
  bool transparent = false;
  bool lzss = false;  // the item is LZSS-packed (runs as self-overlapping matches)
  std::uint8_t palette = 0;
  std::uint8_t extra_flags = 0;  // the bits no reader interprets
  // Hand-made or broken variants: the item bytes as they are to be unpacked (packed again when `lzss`), the
  // stored item bytes themselves, and the column values.
  std::optional<std::vector<std::uint8_t>> unpacked_item;
  std::optional<std::vector<std::uint8_t>> stored_item;
  std::optional<std::uint32_t> size_column;
  std::optional<std::int32_t> unpacked_column;
};

struct PictureFileLayout {
  std::uint16_t file_id = 0;
  std::uint32_t timestamp = 0;
  ByteOrder order = ByteOrder::Little;
  std::vector<PictureSpec> pictures;
  std::vector<PaletteBytes> palettes;
  std::optional<std::int16_t> palette_count;  // replaces the count written (broken variants)
  ResourceFileDamage damage;
};

// The item bytes of a picture before packing: padded plain rows or a run-length picture.
std::vector<std::uint8_t> picture_item_bytes(const PictureSpec& picture, ByteOrder order);
std::vector<std::uint8_t> write_picture_file(const PictureFileLayout& layout);

}  // namespace datakit
