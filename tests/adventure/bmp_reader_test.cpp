/*
 * Decodes good and damaged BMP files into a buffer of 640 by 480 palette indices and compares
 * pixels, sizes, palettes and messages with what is expected. The files come from the test kit's
 * writer, from ImageMagick fixtures, or from a good file with a few bytes changed. Sampler draws
 * the pictures for the written ones. The last test goes the other way: it checks the page encoder
 * against bytes put together by hand, then decodes its output again.
 */
#include "adventure/pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include "adventure/pictures/page_bmp_writer.h"
#include "adventure/pictures/picture_texts.h"
#include "datakit/adventure_bmp.h"
#include "datakit/byte_writer.h"
#include "fixture_files.h"
#include "tests/adventure/expected_texts.h"

namespace {

using datakit::adv::BmpOptions;
using datakit::adv::IndexedPicture;
using datakit::adv::write_bmp;
using vorrit::DecodeBmp;

IndexedPicture Sampler(int width, int height) {
  IndexedPicture p(width, height);
  p.palette = datakit::adv::ramp_palette(1);
  for (int y = 0; y < height; ++y) {
    // The value grows by 3 to the right and by 11 downwards, modulo 256, so a shifted row or a
    // flipped picture does not match. Pixel (100, 0), for example, is 300 & 0xFF = 44.
    for (int x = 0; x < width; ++x) p.at(x, y) = static_cast<std::uint8_t>((x * 3 + y * 11) & 0xFF);
  }
  return p;
}

TEST(ReadBmp, AgreesWithImageMagickPixelForPixel) {
  const auto source = vorrit_test::ReadPpm(vorrit_test::Fixture("source.ppm"));
  for (const char* name : {"im_640x8_bmp3.bmp", "im_600x8_bmp3.bmp", "im_640x8_bmp5.bmp"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodeBmp(vorrit_test::Fixture(name), screen);
    ASSERT_TRUE(load.ok) << load.message;
    EXPECT_EQ(load.height, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < load.width; ++x) {
        // Rows are packed at the picture's own width, not at 640: in the 600-wide file row 1
        // starts at index 600.
        const int index = screen[static_cast<std::size_t>(y) * load.width + x];
        // Colours are compared through the palette, because another program may number the same
        // colours differently.
        const std::array<std::uint8_t, 3> shown = {load.palette[index * 3], load.palette[index * 3 + 1],
                                                   load.palette[index * 3 + 2]};
        ASSERT_EQ(shown, source.at(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(ReadBmp, RoundTripsOurWriterInEveryForm) {
  struct Case {
    const char* name;
    int width;
    BmpOptions options;
  };
  // The screen must come out the same whichever way the rows are stored. The gap case shows that
  // the pixels are found by the offset in the file, not by assuming they follow the colour table.
  const Case cases[] = {
      {"plain 640", 640, {}},
      {"page width 600", 600, {}},
      {"top-down rows", 640, {.top_down = true}},
      {"108-byte header", 640, {.info_header_bytes = 108}},
      {"124-byte header and a gap before the pixels",
       600,
       {.info_header_bytes = 124, .gap_before_pixels = 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedPicture picture = Sampler(c.width, 350);
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodeBmp(write_bmp(picture, c.options), screen);
    ASSERT_TRUE(load.ok) << load.message;
    EXPECT_EQ(load.width, c.width);
    EXPECT_EQ(load.height, 350);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), screen.begin()));
    // The green of the last entry shows that the table is read to its end.
    EXPECT_EQ(load.palette[255 * 3 + 1], picture.palette[255].g);
  }
}

TEST(ReadBmp, ShortColourTableLeavesTheOtherEntriesBlack) {
  IndexedPicture picture = Sampler(640, 10);
  // The mask keeps each pixel within the 16 colours the file will hold.
  for (auto& p : picture.pixels) p &= 0x0F;
  std::vector<std::uint8_t> screen(307200);
  const auto load = DecodeBmp(write_bmp(picture, {.colours_used = 16}), screen);
  ASSERT_TRUE(load.ok) << load.message;
  EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), screen.begin()));
  EXPECT_EQ(load.palette[15 * 3], picture.palette[15].r);
  EXPECT_EQ(load.palette[15 * 3 + 2], picture.palette[15].b);
  for (int i = 16 * 3; i < 768; ++i) ASSERT_EQ(load.palette[i], 0) << i;
}

TEST(ReadBmp, ColourTableLongerThanAPaletteIsRefused) {
  std::vector<std::uint8_t> screen(307200);
  const auto load = DecodeBmp(write_bmp(Sampler(640, 10), {.colours_used = 300}), screen);
  EXPECT_FALSE(load.ok);
  EXPECT_FALSE(load.message.empty());
}

TEST(ReadBmp, MalformedFilesEndInAMessage) {
  const auto good = write_bmp(Sampler(640, 20));
  // The good file with its 32-bit field at `at` set to `v`.
  auto with_u32 = [&](std::size_t at, std::uint32_t v) {
    return vorrit_test::Changed(good, [&](auto& b) {
      // BMP fields are little-endian, so the lowest byte goes first.
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    });
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string message;
  };
  // The changed fields are the pixel offset at byte 10, the header size at 14, the height at 22
  // and the colour count at 46. Height 0x80000000 has no positive counterpart in 32 bits, so it
  // cannot simply be negated. Cutting 641 bytes takes a whole 640-pixel row and one byte more.
  const Case cases[] = {
      {"empty", {}, expected::kBmpDamaged},
      {"not a bmp", vorrit_test::Changed(good, [](auto& b) { b[0] = 'P'; }), expected::kBmpDamaged},
      {"headers cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 40),
       expected::kBmpDamaged},
      {"320 wide", write_bmp(Sampler(320, 4)), expected::kBmpWrongSize},
      {"24-bit", write_bmp(Sampler(640, 4), {.bits_per_pixel = 24}), expected::kBmpNot256Colours},
      {"4-bit from ImageMagick", vorrit_test::Fixture("im_640x2_4bit.bmp"), expected::kBmpNot256Colours},
      {"run-length from ImageMagick", vorrit_test::Fixture("im_640x8_rle8.bmp"), expected::kBmpCompressed},
      {"taller than the destination", write_bmp(Sampler(640, 481)), expected::kBmpWrongSize},
      {"most negative height", with_u32(22, 0x80000000u), expected::kBmpWrongSize},
      {"zero height", with_u32(22, 0), expected::kBmpDamaged},
      {"300 colours", with_u32(46, 300), expected::kBmpDamaged},
      {"12-byte header", with_u32(14, 12), expected::kBmpDamaged},
      {"header size beyond the file", with_u32(14, 0x7FFFFFF0u), expected::kBmpDamaged},
      {"pixel offset beyond the file", with_u32(10, 0xFFFFFFF0u), expected::kBmpDamaged},
      {"pixels cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 641), expected::kBmpDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodeBmp(c.file, screen);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.message, c.message);
  }
}

TEST(WritePageBmp, WritesTheStandardPageFile) {
  IndexedPicture page = Sampler(600, 350);
  vorrit::PaletteBytes palette{};
  // Neighbouring bytes differ by 13, so swapped colour channels would show.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(i * 13);
  const auto file = vorrit::EncodePageBmp(page.pixels, palette);
  // This is 14 + 40 bytes of headers, 256 * 4 of colour table and 600 * 350 of pixels.
  ASSERT_EQ(file.size(), 211078u);

  // The expected bytes, spelt out independently of the encoder.
  datakit::ByteWriter expected;
  expected.raw("BM").u32(211078).u32(0).u32(1078);
  expected.u32(40).u32(600).u32(350).u16(1).u16(8).u32(0).u32(210000).fill(16);
  // The file stores a colour as blue, green, red and a zero byte, while the palette holds red
  // first.
  for (int i = 0; i < 256; ++i)
    expected.u8(palette[i * 3 + 2]).u8(palette[i * 3 + 1]).u8(palette[i * 3]).u8(0);
  // The bottom row comes first. A row of 600 bytes is a multiple of 4 and needs no padding.
  for (int y = 349; y >= 0; --y)
    expected.raw(std::span(page.pixels).subspan(static_cast<std::size_t>(y) * 600, 600));
  EXPECT_EQ(file, expected.bytes());

  std::vector<std::uint8_t> back(307200);
  const auto load = DecodeBmp(file, back);
  ASSERT_TRUE(load.ok);
  EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(), back.begin()));
  EXPECT_EQ(load.palette, palette);

  // A pixel count other than a full page's gives an empty result instead of a file.
  EXPECT_TRUE(vorrit::EncodePageBmp(std::vector<std::uint8_t>(100), palette).empty());
}

}  // namespace
