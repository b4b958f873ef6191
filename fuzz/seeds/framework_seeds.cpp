// Seeds for the parsers of the classroom framework, from the datakit writers of its formats.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/byte_writer.h"
#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

// A small picture with runs, literals and zeros (transparent where the picture says so).
std::vector<std::uint8_t> test_pixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t value = static_cast<std::uint8_t>(x < width / 3 ? 7 : (x * 13 + y) & 0xFF);
      if ((x + y) % 11 == 0) value = 0;
      pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
  }
  return pixels;
}

// The LZSS target's input: the unpacked size (16 bits, little-endian) and the packed bytes.
Seed lzss_seed(std::string name, std::uint16_t unpacked, const std::vector<std::uint8_t>& packed) {
  datakit::ByteWriter out;
  out.u16(unpacked).raw(packed);
  return {std::move(name), out.take()};
}

}  // namespace

Seeds framework_lzss_seeds() {
  const auto pixels = test_pixels(64, 16);
  const auto size = static_cast<std::uint16_t>(pixels.size());
  const std::vector<datakit::LzssItem> items{
      datakit::LzssItem::Literal(1),    datakit::LzssItem::Match(datakit::kLzssStart, 66),
      datakit::LzssItem::Match(0, 3),   datakit::LzssItem::Match(1023, 10),
      datakit::LzssItem::Literal(0xFF), datakit::LzssItem::Match(datakit::kLzssStart - 5, 20),
      datakit::LzssItem::Literal(0x80), datakit::LzssItem::Match(500, 64),
      datakit::LzssItem::Match(957, 4),
  };
  Seeds seeds{
      lzss_seed("runs", size, datakit::lzss_pack_runs(pixels)),
      lzss_seed("literals", size, datakit::lzss_pack_literals(pixels)),
      lzss_seed("matches", 300, datakit::lzss_pack_items(items)),
      lzss_seed("short_input", size,
                datakit::lzss_pack_literals(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 100))),
      lzss_seed("long_input", 10, datakit::lzss_pack_runs(pixels)),
      lzss_seed("nothing_to_unpack", 0, datakit::lzss_pack_runs(pixels)),
  };
  add_truncations(seeds, seeds[0]);
  return seeds;
}

Seeds framework_rle_seeds() {
  using datakit::RlePictureOptions;
  const auto pixels = test_pixels(40, 12);
  const std::vector<std::vector<std::uint8_t>> hand_rows{
      {0x02, 0x09, 0x81, 0x05, 0x06, 0x07, 0xFF, 0x03},  // a run, literals, end of row with a fill
      {0x7F, 0x01},                                      // a run longer than the row
      {},                                                // no codes at all
      {0xFE, 0x01, 0x02},                                // literals that run into the end of the item
      {0xFF, 0x00},                                      // an empty row that leaves the rest unchanged
  };
  Seeds seeds{
      {"long_table.rle", datakit::rle_encode_picture(pixels, 40, 12)},
      {"short_table.rle", datakit::rle_encode_picture(pixels, 40, 12, {.long_row_table = false})},
      {"transparent.rle", datakit::rle_encode_picture(pixels, 40, 12, {.transparent = true})},
      {"big_endian.rle", datakit::rle_encode_picture(pixels, 40, 12, {.order = datakit::ByteOrder::Big})},
      {"wide.rle", datakit::rle_encode_picture(test_pixels(300, 3), 300, 3)},
      {"hand_rows.rle", datakit::rle_picture_from_rows(8, hand_rows)},
      {"hand_rows_short.rle", datakit::rle_picture_from_rows(8, hand_rows, {.long_row_table = false})},
      {"empty.rle", datakit::rle_picture_from_rows(0, {})},
  };
  add_truncations(seeds, seeds[0]);
  // A row table entry pointing past the end.
  Seed bad_offset = seeds[0];
  bad_offset.name = "bad_row_offset.rle";
  bad_offset.bytes[8] = 0xFF;
  bad_offset.bytes[9] = 0xFF;
  seeds.push_back(std::move(bad_offset));
  return seeds;
}

}  // namespace fuzz_seeds
