// The datakit's picture items, written independently of the readers, read back by the framework's decoders.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "framework/codecs/lzss.h"
#include "framework/codecs/rle.h"
#include "tests/framework/graphics_test_support.h"

namespace {

Bytes RandomImage(std::mt19937& random, int width, int height) {
  Bytes image(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < image.size();) {
    const std::size_t len = 1 + random() % (random() % 3 == 0 ? 150 : 5);
    const auto value = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
    for (std::size_t k = 0; k < len && i < image.size(); ++k, ++i) image[i] = value;
  }
  return image;
}

TEST(PicturesDatakit, RunLengthItemsDecodeToTheirImages) {
  std::mt19937 random(21);
  for (int trial = 0; trial < 30; ++trial) {
    const int width = 1 + static_cast<int>(random() % 400);
    const int height = 1 + static_cast<int>(random() % 5);
    const Bytes image = RandomImage(random, width, height);
    datakit::RlePictureOptions options;
    options.long_row_table = trial % 2 == 0 || width * height > 20000;
    options.transparent = trial % 3 == 0;
    const Bytes item = datakit::rle_encode_picture(image, width, height, options);
    const MMRleImage picture(item, width, height);
    ASSERT_TRUE(picture.IsValid()) << trial;
    EXPECT_EQ(picture.IsTransparent(), options.transparent);
    Bytes decoded(image.size(), 0);
    MMBlitDescriptor blit = DescriptorOver(decoded.data(), width, height, width);
    MMRleBlit(blit, picture);
    ASSERT_EQ(decoded, image) << "trial " << trial;
  }
}

TEST(PicturesDatakit, HandMadeRowsWithEndCodesAndShortTables) {
  datakit::RlePictureOptions options;
  options.long_row_table = false;
  const Bytes item = datakit::rle_picture_from_rows(
      10, {datakit::rle_encode_row(Bytes{5, 5, 5, 1, 2}, 9), datakit::rle_encode_row(Bytes{0, 0, 0, 0}, 0)},
      options);
  const MMRleImage picture(item, 10, 2);
  ASSERT_TRUE(picture.IsValid());
  Bytes decoded(20, 0xEE);
  MMBlitDescriptor blit = DescriptorOver(decoded.data(), 10, 2, 10);
  MMRleBlit(blit, picture);
  EXPECT_EQ(decoded, (Bytes{5,    5,    5,    1,    2,    9,    9,    9,    9,    9,
                            0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  // A big-endian item keeps its codes; only the head and the row table are reversed.
  options.order = datakit::ByteOrder::Big;
  const Bytes swapped = datakit::rle_picture_from_rows(10, {{0x00, 0x07}}, options);
  EXPECT_EQ(swapped, (Bytes{0, 10, 0, 1, 0, 0, 0, 0, 0, 10, 0x00, 0x07}));
}

TEST(PicturesDatakit, LzssItemsUnpackToTheirData) {
  std::mt19937 random(4);
  for (int trial = 0; trial < 20; ++trial) {
    const Bytes data = RandomImage(random, 1 + static_cast<int>(random() % 3000), 1);
    for (const Bytes& packed :
         {datakit::lzss_pack_literals(data), datakit::lzss_pack_runs(data), datakit::lzss_pack(data)}) {
      Bytes out(data.size());
      EXPECT_EQ(MMLzssDecode(out.data(), packed.data(), static_cast<std::int32_t>(out.size()),
                             static_cast<std::int32_t>(packed.size())),
                1);
      ASSERT_EQ(out, data) << "trial " << trial;
    }
  }
  // Literal-only packing is an eighth larger than its data: what the shared unpack buffer must allow for.
  EXPECT_EQ(datakit::lzss_pack_literals(Bytes(800, 1)).size(), 900u);
}

TEST(PicturesDatakit, TheLzssPackerFindsMatchesAWindowBack) {
  // Rows of 640 detailed bytes, each like the one above it, then a period-three dither: only matches a row
  // back and matches that overlap their own output make it small.
  Bytes data;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 640; ++x) data.push_back(static_cast<std::uint8_t>((x * 37) & 0xFF));
  }
  for (int x = 0; x < 3000; ++x) data.push_back(static_cast<std::uint8_t>(1 + x % 3));
  const Bytes packed = datakit::lzss_pack(data);
  Bytes out(data.size());
  ASSERT_EQ(MMLzssDecode(out.data(), packed.data(), static_cast<std::int32_t>(out.size()),
                         static_cast<std::int32_t>(packed.size())),
            1);
  EXPECT_EQ(out, data);
  // Whole-row literals alone would take 720 bytes; matches of 66 bytes take 2 bytes and a flag bit.
  EXPECT_LT(packed.size(), 720u + data.size() / 20);
}

TEST(PicturesDatakit, HandMadeMatchesOverlapTheirOutput) {
  const datakit::LzssItem items[] = {datakit::LzssItem::Literal('X'), datakit::LzssItem::Match(958, 5)};
  const Bytes packed = datakit::lzss_pack_items(items);
  EXPECT_EQ(packed, (Bytes{0x01, 'X', 0x0B, 0xBE}));
  Bytes out(6);
  EXPECT_EQ(MMLzssDecode(out.data(), packed.data(), 6, static_cast<std::int32_t>(packed.size())), 1);
  EXPECT_EQ(out, Bytes(6, 'X'));
}

}  // namespace
