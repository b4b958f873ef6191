// The scrapbook page file: a 600x350 8-bit bottom-up BMP carrying the whole working palette.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "adventure/pictures/palette_bytes.h"

namespace vorrit {

inline constexpr int kPageWidth = 600;
inline constexpr int kPageHeight = 350;
inline constexpr std::size_t kPageFileBytes = 211078;

// The bytes of a page file for top-down `page` pixels (600x350); empty when `page` is not that size.
std::vector<std::uint8_t> EncodePageBmp(std::span<const std::uint8_t> page, const PaletteBytes& palette);

}  // namespace vorrit
