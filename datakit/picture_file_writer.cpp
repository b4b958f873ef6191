/*
 * Builds each picture's item bytes, optionally packs them, and passes them to write_resource_file
 * along with a callback for the per-picture columns and the palettes. Items are made first because
 * the unpacked-size column needs lengths known only after encoding. Optional fields of the spec
 * replace single results along the way without changing the others.
 */
#include "datakit/picture_file_writer.h"

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"

namespace datakit {

std::vector<std::uint8_t> picture_item_bytes(const PictureSpec& picture, ByteOrder order) {
  if (picture.unpacked_item) return *picture.unpacked_item;
  // short_row_table selects run-length by itself, and the flag column in write_picture_file uses
  // the same condition; the two must agree.
  if (picture.run_length || picture.short_row_table) {
    RlePictureOptions options;
    options.transparent = picture.transparent;
    options.long_row_table = !picture.short_row_table;
    options.order = order;
    return rle_encode_picture(picture.pixels, picture.width, picture.height, options);
  }
  // Rounds the width up to a multiple of four: 5 becomes (5 + 3) & ~3 = 8. The padding keeps the
  // zeros that rows is filled with.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      rows[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
          picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    }
  }
  return rows;
}

std::vector<std::uint8_t> write_picture_file(const PictureFileLayout& layout) {
  ResourceFileLayout file;
  file.kind_name = "ZUDU Pictures";
  file.version = 3;
  file.file_id = layout.file_id;
  file.timestamp = layout.timestamp;
  file.order = layout.order;
  file.damage = layout.damage;

  std::vector<std::int32_t> unpacked_sizes;
  for (const PictureSpec& picture : layout.pictures) {
    ResourceItem item;
    std::vector<std::uint8_t> bytes = picture_item_bytes(picture, layout.order);
    std::int32_t unpacked = 0;
    if (picture.lzss) {
      // Measured before packing replaces the bytes. Items that are not packed keep 0.
      unpacked = static_cast<std::int32_t>(bytes.size());
      bytes = lzss_pack_runs(bytes);
    }
    // A stored_item replaces only the bytes; the size column still describes the generated item
    // unless unpacked_column is set.
    item.data = picture.stored_item ? *picture.stored_item : bytes;
    unpacked_sizes.push_back(picture.unpacked_column.value_or(unpacked));
    file.items.push_back(std::move(item));
  }

  file.columns = [&](ByteWriter& out) {
    for (const PictureSpec& picture : layout.pictures) {
      const bool run_length = picture.run_length || picture.short_row_table;
      // The mask 0xF3 clears bits 2 and 3 of extra_flags, so those two come only from the
      // picture's own settings.
      out.u8(static_cast<std::uint8_t>((picture.transparent ? 4 : 0) | (run_length ? 8 : 0) |
                                       (picture.extra_flags & 0xF3)));
    }
    for (const PictureSpec& picture : layout.pictures) {
      // A 320 x 200 picture gives 320 | (200 << 16) = 0x00C80140.
      out.u32(picture.size_column.value_or(static_cast<std::uint32_t>(picture.width & 0xFFFF) |
                                           (static_cast<std::uint32_t>(picture.height & 0xFFFF) << 16)));
    }
    for (std::int32_t size : unpacked_sizes) out.i32(size);
    for (const PictureSpec& picture : layout.pictures) out.u8(picture.palette);
    out.i16(layout.palette_count.value_or(static_cast<std::int16_t>(layout.palettes.size())));
    for (const PaletteBytes& palette : layout.palettes) {
      for (const auto& entry : palette) {
        out.u32(static_cast<std::uint32_t>(entry[0]) | (static_cast<std::uint32_t>(entry[1]) << 8) |
                (static_cast<std::uint32_t>(entry[2]) << 16) | (static_cast<std::uint32_t>(entry[3]) << 24));
      }
    }
  };
  return write_resource_file(file);
}

}  // namespace datakit
