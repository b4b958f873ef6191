// A small PNG encoder for screenshots and printed pages: RGB, 8 bits, no interlace, filter 0.
#include <zlib.h>

#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/screen/display.h"

namespace plat {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

// Writes filtered rows (a 0 byte before each row of RGB triplets) as the PNG file at `path`.
FileError write_png_rows(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& raw) {
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return FileError::Other;
  packed.resize(packed_size);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, colour type RGB
  put_chunk(file, "IHDR", header);
  put_chunk(file, "IDAT", packed);
  put_chunk(file, "IEND", {});

  // Written to a temporary file of its own beside the target and renamed, so a reader never sees half a
  // picture and runs writing into one folder never share a temporary name.
  return write_file_atomic(path, file);
}

}  // namespace

bool write_png_8bit(const std::string& path, const Pixels8View& image, const Palette& palette) {
  if (image.width <= 0 || image.height <= 0 || image.pixels == nullptr) return false;

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + 3 * static_cast<std::size_t>(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    const std::uint8_t* row = image.row(y);
    for (int x = 0; x < image.width; ++x) {
      const Rgb& c = palette[row[x]];
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  return write_png_rows(path, image.width, image.height, raw) == FileError::None;
}

FileError write_png_rgb(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb) {
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
  if (width <= 0 || height <= 0 || rgb.size() < row_bytes * static_cast<std::size_t>(height))
    return FileError::InvalidName;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + row_bytes));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row = rgb.subspan(static_cast<std::size_t>(y) * row_bytes, row_bytes);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  return write_png_rows(path, width, height, raw);
}

}  // namespace plat
