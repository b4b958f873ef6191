// Reads a PNG back through libpng, for checking screenshots independently of our writer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat::testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// nullopt when libpng rejects the file.
std::optional<RgbImage> read_png(const std::string& path);

}  // namespace plat::testing
