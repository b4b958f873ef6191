// 8-bit uncompressed BMP pictures 640 or 600 pixels wide, stored bottom-up or top-down.
#pragma once

#include <cstdint>
#include <span>

#include "adventure/pictures/picture_load.h"

namespace vorrit {

// Decodes a whole BMP file into `target`, whose rows take the picture's own width (the target's width is not
// used). Answers the colour table as the palette (entries past the table's length are black).
PictureLoad DecodeBmp(std::span<const std::uint8_t> file, std::span<std::uint8_t> target);

}  // namespace vorrit
