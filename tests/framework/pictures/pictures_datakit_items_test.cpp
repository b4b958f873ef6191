// The datakit's picture items, written independently of the readers, read back by the framework's decoders.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "framework/codecs/lzss.h"
#include "framework/codecs/rle.h"
#include "tests/framework/graphics/graphics_test_support.h"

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

// Rows whose right end is transparent: one, two or three 0 pixels after a run, after a literal, after a
// single pixel, and after alternating pixels and zeros; plus a row of zeros alone.
Bytes TransparentEdgeRows(int width, int& height) {
  Bytes image;
  auto add = [&](auto pixel) {
    for (int x = 0; x < width; ++x) image.push_back(static_cast<std::uint8_t>(pixel(x)));
  };
  for (int zeros = 1; zeros <= 3; ++zeros) {
    const int body = width - zeros;
    add([&](int x) { return x < body ? 7 : 0; });                                    // run, then zeros
    add([&](int x) { return x < body ? 1 + x % 250 : 0; });                          // literal, then zeros
    add([&](int x) { return x == body - 1 ? 9 : (x < body - 1 ? 4 + x % 2 : 0); });  // literal ending alone
    add([&](int x) { return x < body - 1 ? 6 : (x == body - 1 ? 8 : 0); });          // run, single, zeros
    add([&](int x) { return x < body && x % 2 == 0 ? 3 : 0; });                      // pixel, zero, pixel...
  }
  add([](int) { return 0; });
  height = static_cast<int>(image.size()) / width;
  return image;
}

// A transparent picture drawn over a known colour shows that colour wherever the picture holds 0, at the
// right edge as everywhere, whatever the draw (straight, mirrored, cut on either side, scaled, mapped).
TEST(PicturesDatakit, TransparentRowEndsShowTheBackground) {
  constexpr std::uint8_t kBackground = 0xEE;
  constexpr int kMargin = 3;
  // A map that keeps 0 as 0: the run-length finishers skip the value 0 after mapping.
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 0x80 | (i & 0x7F));
  struct Draw {
    const char* name;
    int from;  // first source column
    int cut;   // columns left off at the right
    std::int32_t xStep;
    bool mapped;
  };
  const Draw draws[] = {
      {"straight", 0, 0, MMBlitDescriptor::kOne, false},
      {"cut right", 0, 1, MMBlitDescriptor::kOne, false},
      {"cut left", 1, 0, MMBlitDescriptor::kOne, false},
      {"mirrored", 0, 0, -MMBlitDescriptor::kOne, false},
      {"mirrored cut", 1, 1, -MMBlitDescriptor::kOne, false},
      {"half step", 0, 0, 0x8000, false},
      {"mapped", 0, 0, MMBlitDescriptor::kOne, true},
      {"mapped mirrored", 0, 0, -MMBlitDescriptor::kOne, true},
  };
  // Every width to 40 reaches each size class of the short-piece stores; the wider ones their long loop.
  std::vector<int> widths;
  for (int width = 1; width <= 40; ++width) widths.push_back(width);
  for (int width : {63, 64, 65, 66, 67, 129, 130, 131, 200}) widths.push_back(width);
  for (int width : widths) {
    int height = 0;
    const Bytes image = TransparentEdgeRows(width, height);
    const Bytes item = datakit::rle_encode_picture(image, width, height, {.transparent = true});
    const MMRleImage picture(item, width, height);
    ASSERT_TRUE(picture.IsValid()) << width;
    for (const Draw& draw : draws) {
      const int columns = width - draw.from - draw.cut;
      if (columns <= 0) continue;
      const bool mirrored = draw.xStep < 0;
      const int drawn = draw.xStep == 0x8000 ? 2 * columns : columns;
      const int stride = drawn + 2 * kMargin;
      Bytes canvas(static_cast<std::size_t>(stride * height), kBackground);
      MMBlitDescriptor blit = DescriptorOver(canvas.data() + kMargin, drawn, height, stride);
      blit.xStep = draw.xStep;
      blit.sourceX = (mirrored ? draw.from + columns - 1 : draw.from) * MMBlitDescriptor::kOne;
      blit.colourMap = draw.mapped ? map : nullptr;
      MMRleBlit(blit, picture);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x) {
          std::uint8_t expected = kBackground;
          const int i = x - kMargin;
          if (i >= 0 && i < drawn) {
            const int column = static_cast<int>((blit.sourceX + std::int64_t{i} * blit.xStep) >> 16);
            const std::uint8_t source = image[static_cast<std::size_t>(y * width + column)];
            if (source != 0) expected = draw.mapped ? map[source] : source;
          }
          ASSERT_EQ(canvas[static_cast<std::size_t>(y * stride + x)], expected)
              << draw.name << ", width " << width << ", row " << y << ", x " << i;
        }
      }
    }
  }
}

TEST(PicturesDatakit, TransparentRowsKeepZerosOutOfLiterals) {
  struct Case {
    Bytes row;
    Bytes transparent;  // codes in a transparent picture
    Bytes opaque;       // codes in an opaque one, where 0 is a colour to draw
  };
  const Case cases[] = {
      {{7, 0}, {0x00, 7, 0x00, 0}, {0x80, 7, 0}},
      {{1, 2, 0, 0}, {0x80, 1, 2, 0x01, 0}, {0x82, 1, 2, 0, 0}},
      {{5, 5, 5, 0}, {0x02, 5, 0x00, 0}, {0x02, 5, 0x00, 0}},
      {{4, 0, 4}, {0x00, 4, 0x00, 0, 0x00, 4}, {0x81, 4, 0, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(datakit::rle_encode_row(c.row, -1, true), c.transparent);
    EXPECT_EQ(datakit::rle_encode_row(c.row), c.opaque);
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
