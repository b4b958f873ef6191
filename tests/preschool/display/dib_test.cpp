#include "preschool/runtime/display/dib.h"

#include <gtest/gtest.h>

#include "datakit/preschool/preschool_bmp.h"
#include "media_fixture.h"
#include "preschool/runtime/assets/dib_asset.h"

namespace pebbrin::testing {
namespace {

using datakit::preschool::IndexedPicture;
using datakit::preschool::PictureOptions;

IndexedPicture pattern(int width, int height) {
  IndexedPicture picture(width, height);
  picture.palette = datakit::adv::ramp_palette(3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 250);
  return picture;
}

TEST(Pictures, EveryStoredFormReadsAsTheSamePicture) {
  const IndexedPicture picture = pattern(13, 5);  // an odd width: rows are padded
  const PictureOptions forms[] = {
      {},
      {.file_header = false},
      {.core_header = true},
      {.file_header = false, .core_header = true},
      {.zero_image_size = true},
      {.colours = 16},
  };
  for (const PictureOptions& form : forms) {
    SCOPED_TRACE(::testing::Message()
                 << form.file_header << form.core_header << form.zero_image_size << form.colours);
    std::string error;
    const Dib dib = parse_dib(datakit::preschool::write_picture(picture, form), nullptr, error);
    ASSERT_FALSE(dib.empty()) << error;
    EXPECT_EQ(dib.width, 13);
    EXPECT_EQ(dib.height, 5);
    ASSERT_EQ(dib.colours.size(), form.colours);
    EXPECT_EQ(dib.colours[7], picture.palette[7]);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(dib.row(y)[x], picture.at(x, y)) << x << "," << y;
  }
}

// Header fields a hostile file may hold; each must be refused, never trusted.
TEST(Pictures, HeadersThatDoNotDescribeTheBytesAreRefused) {
  struct Case {
    const char* what;
    std::size_t at;  // offset in a file with its file header
    std::uint32_t value;
    int bytes;
  };
  const Case cases[] = {
      {"4 bits a pixel", 14 + 14, 4, 2},
      {"24 bits a pixel", 14 + 14, 24, 2},
      {"300 colours", 14 + 32, 300, 4},
      {"4 billion colours", 14 + 32, 0xFFFFFFFF, 4},
      {"zero width", 14 + 4, 0, 4},
      {"negative height", 14 + 8, 0xFFFFFFFE, 4},
      {"huge width", 14 + 4, 100000, 4},
      {"image size past the end", 14 + 20, 5000, 4},
      {"pixel offset past the end", 10, 90000, 4},
      {"unknown compression", 14 + 16, 2, 4},
      {"unknown header size", 14, 20, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> file = datakit::preschool::write_picture(pattern(8, 4));
    for (int i = 0; i < c.bytes; ++i) file[c.at + i] = (c.value >> (8 * i)) & 0xFF;
    std::string error;
    EXPECT_TRUE(parse_dib(file, nullptr, error).empty());
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  std::vector<std::uint8_t> file = datakit::preschool::write_picture(pattern(8, 4));
  file.resize(file.size() - 1);  // one pixel byte short
  EXPECT_TRUE(parse_dib(file, nullptr, error).empty());
  // A run-length picture whose stream is empty: no pixels at all is no picture.
  file = datakit::preschool::write_picture(pattern(8, 4), {.rle8 = true, .zero_image_size = true});
  file.resize(14 + 40 + 256 * 4);
  EXPECT_TRUE(parse_dib(file, nullptr, error).empty());
  EXPECT_EQ(error, "no pixels");
  for (std::size_t cut : {0u, 3u, 14u, 30u, 60u}) {
    file = datakit::preschool::write_picture(pattern(8, 4));
    file.resize(cut);
    EXPECT_TRUE(parse_dib(file, nullptr, error).empty()) << cut;
  }
}

// Run-length codes, bottom row first, in a 4 x 2 picture file: those the drawing can follow are taken as
// they are (a row may stop short, the end code may come early or not at all once every row has ended);
// those that cannot be right for the picture are refused, saying why.
TEST(Pictures, RunLengthCodesThatCannotFitThePictureAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> codes;
    const char* refused;  // the start of the reason; null: taken
  };
  const Case cases[] = {
      {"the writer's codes", {4, 1, 0, 0, 4, 2, 0, 0, 0, 1}, nullptr},
      {"a short row", {2, 1, 0, 0, 4, 2, 0, 0, 0, 1}, nullptr},
      {"the end before the top row", {4, 1, 0, 0, 0, 1}, nullptr},
      {"the top row without its end of row", {4, 1, 0, 0, 4, 2, 0, 1}, nullptr},
      {"no end code after the top row", {4, 1, 0, 0, 4, 2, 0, 0}, nullptr},
      {"literal pixels, padded, and an odd byte left over",
       {0, 3, 5, 6, 7, 0, 1, 1, 0, 0, 4, 2, 0, 0, 0, 1, 9},
       nullptr},
      {"a run past the row", {5, 1, 0, 0, 4, 2, 0, 0, 0, 1}, "a run past the end of its row, at byte 0 "},
      {"runs adding up past the row",
       {2, 1, 3, 1, 0, 0, 4, 2, 0, 0, 0, 1},
       "a run past the end of its row, at byte 2 "},
      {"literal pixels past the row", {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 0, 1}, "a run past the end of its row"},
      {"a run above the top row",
       {4, 1, 0, 0, 4, 2, 0, 0, 1, 1, 0, 1},
       "a code past the top of the picture, at byte 8 "},
      {"an end of row above the top row",
       {4, 1, 0, 0, 4, 2, 0, 0, 0, 0, 0, 1},
       "a code past the top of the picture"},
      {"codes ending in the top row",
       {4, 1, 0, 0, 4, 2},
       "the run-length data ends before the picture is whole"},
      {"codes ending in the bottom row", {4, 1}, "the run-length data ends before the picture is whole"},
      {"literal pixels past the data", {0, 3, 1, 2}, "literal pixels past the end of the data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The information header and 16 colours, then the codes.
    std::vector<std::uint8_t> file = datakit::preschool::write_picture(
        pattern(4, 2), {.rle8 = true, .file_header = false, .zero_image_size = true, .colours = 16});
    file.resize(40 + 16 * 4);
    file.insert(file.end(), c.codes.begin(), c.codes.end());
    std::string error;
    const Dib dib = parse_dib(file, nullptr, error);
    if (c.refused == nullptr) {
      EXPECT_FALSE(dib.empty()) << error;
      continue;
    }
    EXPECT_TRUE(dib.empty());
    EXPECT_TRUE(error.starts_with(c.refused)) << error;
  }
  // An image size shorter than the writer's codes: what the size holds ends before the picture is whole.
  std::vector<std::uint8_t> file =
      datakit::preschool::write_picture(datakit::preschool::filled_picture(8, 4, 5), {.rle8 = true});
  file[14 + 20] = 6, file[14 + 21] = 0, file[14 + 22] = 0, file[14 + 23] = 0;
  std::string error;
  EXPECT_TRUE(parse_dib(file, nullptr, error).empty());
  EXPECT_EQ(error, "the run-length data ends before the picture is whole");
}

TEST(Pictures, AMissingAssetShowsAssetNotFoundAndGivesNothing) {
  MediaHarness h;
  h.write_assets({{"ABOTHER.BMP", solid_bmp(2, 2, 1)}});  // its container is there, without it
  Media& media = h.start();
  EXPECT_EQ(load_dib_asset(*h.engine, media.containers, "ABSENT.BMP"), nullptr);
  EXPECT_EQ(h.box_texts(), std::vector<std::string>{"Asset not found"});
}

TEST(Pictures, APoolThatCannotServeThePixelsGivesNoMemoryLoading) {
  MediaHarness h;
  h.write_assets({{"ABBIG.BMP", solid_bmp(200, 200, 5)}});
  Media& media = h.start();
  plat::Pool* pool = h.engine->pool(PoolId::DIBC);
  pool->set_cap(1000);
  EXPECT_EQ(load_dib_asset(*h.engine, media.containers, "ABBIG.BMP", pool), nullptr);
  EXPECT_EQ(h.box_texts(), std::vector<std::string>{"no memory loading ABBIG.BMP"});
}

}  // namespace
}  // namespace pebbrin::testing
