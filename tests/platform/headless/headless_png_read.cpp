/*
 * Decodes a whole PNG file through libpng's simplified API into a row-by-row vector of RGB pixels,
 * returning nullopt if either the header or the pixel data cannot be read.
 */
#include "tests/platform/headless/headless_png_read.h"

#include <png.h>

#include <cstring>

namespace plat::testing {

std::optional<RgbImage> read_png(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must come before PNG_IMAGE_SIZE, which takes its three bytes per pixel from this format.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    out.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return out;
}

}  // namespace plat::testing
