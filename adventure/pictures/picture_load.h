// Where a picture reader puts its pixels, and what it answers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "adventure/pictures/palette_bytes.h"

namespace vorrit {

// A top-down destination whose rows are `width` bytes long; it holds pixels.size() / width rows.
struct PictureTarget {
  std::span<std::uint8_t> pixels;
  int width = 640;
  int rows() const {
    return width > 0 ? static_cast<int>(pixels.size() / static_cast<std::size_t>(width)) : 0;
  }
};

struct PictureLoad {
  bool ok = false;
  std::string message;  // why it failed, as the title shows it
  int width = 0;        // of the picture as stored
  int height = 0;       // rows written to the destination
  bool has_palette = false;
  PaletteBytes palette{};  // valid when has_palette

  static PictureLoad failure(std::string text) {
    PictureLoad load;
    load.message = std::move(text);
    return load;
  }
};

}  // namespace vorrit
