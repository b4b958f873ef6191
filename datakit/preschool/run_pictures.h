// The pictures the preschool title reads from its run directory: the six 20x20 sparkle frames
// ("Sparkle.00" to "Sparkle.05") and the start-up logo ("qxlogo.bmp").
#pragma once

#include <filesystem>

#include "datakit/preschool/preschool_bmp.h"

namespace datakit::preschool {

inline constexpr int kSparkleSide = 20;

// Frame n is a small star of index `first_index` + n on transparent (RLE8) ground. False when a file cannot
// be written.
bool write_sparkle_frames(const std::filesystem::path& run_directory, std::uint8_t first_index = 200);
bool write_logo(const std::filesystem::path& run_directory, const IndexedPicture& logo);

}  // namespace datakit::preschool
