// Seeds for the preschool title's container table, picture and run-length readers, from the datakit writers.
#include <string>
#include <tuple>
#include <vector>

#include "datakit/preschool/container_writer.h"
#include "datakit/preschool/preschool_bmp.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// Makes container tables, bitmap files and bare run-length streams for three readers. One
// patterned picture, at different sizes, feeds both the bitmap and the run-length seeds, while the
// containers hold plain filler bytes. Damaged containers are byte edits of a finished file, so
// their indexes depend on the format the writer puts out.
datakit::preschool::IndexedPicture sample(int width, int height) {
  datakit::preschool::IndexedPicture picture(width, height);
  picture.palette = datakit::adv::ramp_palette(1);
  // The pattern mixes runs with changing pixels: x / 3 is equal for three columns, so row 0 has
  // 255 at x = 0 to 2 and 21 to 23, and x itself between them.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.at(x, y) = static_cast<std::uint8_t>((x / 3 + y) % 7 == 0 ? 255 : x ^ y);
  return picture;
}

}  // namespace

Seeds preschool_container_table_seeds() {
  std::string error;
  const std::vector<datakit::preschool::ContainerAsset> assets = {
      {"ABONE.BMP", std::vector<std::uint8_t>(30, 1)},
      {"ABTWO.WAV", std::vector<std::uint8_t>(12, 2)},
      {"ABLOOSE.WF", {}, true},
      {"AB.X", std::vector<std::uint8_t>(1, 3)},
  };
  Seeds seeds{
      {"four.con", datakit::preschool::write_container(assets, error)},
      {"one.con", datakit::preschool::write_container(std::span(assets).first(1), error)},
      {"empty.con", datakit::preschool::write_container({}, error)},
  };
  // Edits are made on copies, which keeps seeds[0] intact for the second edit and for the
  // truncations at the end.
  std::vector<std::uint8_t> unsorted = seeds[0].bytes;
  unsorted[6] = 'z';
  seeds.push_back({"unsorted.con", unsorted});
  std::vector<std::uint8_t> negative = seeds[0].bytes;
  // This sets the top bit of the second byte, so bytes 0 and 1 read as a signed little-endian
  // 16-bit number are negative whatever byte 0 holds.
  negative[1] = 0x80;
  seeds.push_back({"negative.con", negative});
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds preschool_picture_seeds() {
  using datakit::preschool::PictureOptions;
  // BMP rows are padded to four bytes, so a width of 23 gives one byte of padding per uncompressed
  // 8-bit row.
  const auto picture = sample(23, 9);
  Seeds seeds{
      {"plain.bmp", datakit::preschool::write_picture(picture)},
      {"rle8.bmp", datakit::preschool::write_picture(picture, {.rle8 = true})},
      {"core.bmp", datakit::preschool::write_picture(picture, {.core_header = true})},
      {"no_file_header.bmp", datakit::preschool::write_picture(picture, {.file_header = false})},
      {"sixteen_colours.bmp", datakit::preschool::write_picture(picture, {.colours = 16})},
      {"zero_size.bmp", datakit::preschool::write_picture(picture, {.zero_image_size = true})},
      {"rle8_no_header.bmp",
       datakit::preschool::write_picture(picture, {.rle8 = true, .file_header = false})},
  };
  add_truncations(seeds, seeds[0]);
  add_truncations(seeds, seeds[1]);
  return seeds;
}

Seeds preschool_rle8_seeds() {
  Seeds seeds;
  for (const auto& [name, width, height] : {std::tuple{"small", 8, 4}, {"wide", 60, 3}, {"tall", 5, 60}}) {
    // Sizes are stored less one, so 60 by 3 becomes 59 and 2. A byte can carry sizes from 1 to 256
    // this way, and zero would wrap to 255.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(width - 1),
                                       static_cast<std::uint8_t>(height - 1), 5, 7};
    const std::vector<std::uint8_t> stream = datakit::preschool::encode_rle8(sample(width, height));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    seeds.push_back({std::string(name) + ".rle", bytes});
  }
  // The size bytes 3, 3 mean 4 by 4, or 16 pixels. Read as BMP RLE8, the stream then asks for runs
  // of 255 and 200 and for 250 literals with only two bytes left.
  seeds.push_back({"runaway.rle", {3, 3, 39, 39, 255, 9, 200, 4, 0, 250, 1, 2}});
  add_truncations(seeds, seeds[0]);
  return seeds;
}

}  // namespace fuzz_seeds
