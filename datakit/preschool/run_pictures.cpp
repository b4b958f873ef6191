/*
 * Draws the sparkle stars in memory and stores them, like the logo, as encoded bitmaps, one file
 * each. Both writers go through one helper that replaces an existing file and reports the stream's
 * state.
 */
#include "datakit/preschool/run_pictures.h"

#include <cstdio>
#include <fstream>

namespace datakit::preschool {

namespace {

bool write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool write_sparkle_frames(const std::filesystem::path& run_directory, std::uint8_t first_index) {
  for (int frame = 0; frame < 6; ++frame) {
    IndexedPicture star(kSparkleSide, kSparkleSide, 255);
    star.palette = adv::ramp_palette(0);
    // Reach runs from 2 to 7, so the arms span 8 to 12 in frame 0 and 3 to 17 in frame 5, inside
    // the 20-pixel side.
    const int reach = 2 + frame;  // the star grows frame by frame
    // Keep `first_index` at 249 or below: from 250 on, a frame would reach 255, the value the
    // picture is created with.
    const auto index = static_cast<std::uint8_t>(first_index + frame);
    star.fill_rect(10 - reach, 9, 10 + reach, 11, index);
    star.fill_rect(9, 10 - reach, 11, 10 + reach, index);
    char name[24];  // room for any int, so that the name is never cut
    std::snprintf(name, sizeof name, "Sparkle.%02d", frame);
    // The first failure ends the run; frames already written stay on disk.
    if (!write_file(run_directory / name, write_picture(star, {.rle8 = true}))) return false;
  }
  return true;
}

bool write_logo(const std::filesystem::path& run_directory, const IndexedPicture& logo) {
  return write_file(run_directory / "qxlogo.bmp", write_picture(logo));
}

}  // namespace datakit::preschool
