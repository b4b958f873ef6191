// A page the file printer wrote, read back as a person sees it: its printable area in colours.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PageImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    return static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

// An empty page when the file cannot be read as a PNG.
inline PageImage ReadPage(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PageImage page;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return page;
  image.format = PNG_FORMAT_RGB;
  page.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  if (png_image_finish_read(&image, nullptr, page.rgb.data(), 0, nullptr) == 0) return {};
  page.width = static_cast<int>(image.width);
  page.height = static_cast<int>(image.height);
  return page;
}
