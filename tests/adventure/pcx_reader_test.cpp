/*
 * Checks that DecodePcx turns 256-colour PCX files into rows of palette indexes, and that it
 * refuses damaged ones with a message. Most pictures are made in memory, encoded by write_pcx,
 * decoded into a plain byte vector through PictureTarget and compared pixel by pixel; files from
 * ImageMagick give a check that does not depend on our own writer. The vector's size and the width
 * in PictureTarget together set how many rows fit. Tests share no state, so they can run in any
 * order.
 */
#include "adventure/pictures/pcx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/pictures/picture_texts.h"
#include "datakit/adventure_pcx.h"
#include "fixture_files.h"
#include "tests/adventure/expected_texts.h"

namespace {

using datakit::adv::IndexedPicture;
using datakit::adv::PcxOptions;
using datakit::adv::write_pcx;
using vorrit::DecodePcx;
using vorrit::PictureTarget;

// Every value 0-255 in places that give literals, escaped bytes and runs of all lengths.
IndexedPicture Sampler(int width, int height) {
  IndexedPicture p(width, height);
  p.palette = datakit::adv::ramp_palette(3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Every third row steps by 7, so neighbours differ and give single codes, escaped when above
      // 192. The other rows repeat a value y % 70 + 1 times: pairs in row 1, stretches of 69 in
      // row 68, which is more than the 63 one run byte can count.
      p.at(x, y) = static_cast<std::uint8_t>(y % 3 == 0 ? (x * 7 + y) & 0xFF : (x / (y % 70 + 1) + y) & 0xFF);
    }
  }
  return p;
}

// Rows are taken as packed at the picture's own width, so the decode target must have that same
// width and at least as many rows. A mismatch ends this helper only; the calling test goes on.
void ExpectSamePicture(const IndexedPicture& expected, const std::vector<std::uint8_t>& pixels) {
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      ASSERT_EQ(pixels[static_cast<std::size_t>(y) * expected.width + x], expected.at(x, y)) << x << "," << y;
    }
  }
}

TEST(ReadPcx, AgreesWithImageMagickPixelForPixel) {
  const auto source = vorrit_test::ReadPpm(vorrit_test::Fixture("source.ppm"));
  ASSERT_EQ(source.width, 640);
  // 640 x 480 bytes, filled with a value that makes any write below the 8 decoded rows visible.
  std::vector<std::uint8_t> screen(307200, 0xAA);
  const auto load = DecodePcx(vorrit_test::Fixture("im_640x8.pcx"), PictureTarget{screen, 640});
  ASSERT_TRUE(load.ok) << load.message;
  ASSERT_TRUE(load.has_palette);
  EXPECT_EQ(load.height, 8);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const int index = screen[static_cast<std::size_t>(y) * 640 + x];
      // The PPM holds colours and not indexes, so the comparison goes through the loaded palette.
      const std::array<std::uint8_t, 3> shown = {load.palette[index * 3], load.palette[index * 3 + 1],
                                                 load.palette[index * 3 + 2]};
      ASSERT_EQ(shown, source.at(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(screen[8 * 640], 0xAA) << "rows the picture does not have stay as they were";
}

TEST(ReadPcx, RoundTripsOurWriterInEveryForm) {
  struct Case {
    const char* name;
    PcxOptions options;
    int height;
  };
  // 192 has both top bits set but a run length of zero, so the reader has to take it as a pixel
  // when it stands bare.
  PcxOptions bare;
  bare.bare_192 = true;
  PcxOptions crossing;
  crossing.runs_cross_lines = true;
  PcxOptions padded;
  // Four bytes more than the width: the reader must drop them at the end of each row, or later
  // rows shift.
  padded.bytes_per_line = 644;
  const Case cases[] = {{"plain", {}, 480},
                        {"192 as a bare pixel byte", bare, 480},
                        {"runs across lines", crossing, 200},
                        {"padded scan lines", padded, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedPicture picture = Sampler(640, c.height);
    // A new buffer for each case, so pixels left by the previous one cannot hide a failure.
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodePcx(write_pcx(picture, c.options), PictureTarget{screen, 640});
    ASSERT_TRUE(load.ok) << load.message;
    EXPECT_EQ(load.height, c.height);
    ExpectSamePicture(picture, screen);
    ASSERT_TRUE(load.has_palette);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(load.palette[i * 3], picture.palette[i].r);
      EXPECT_EQ(load.palette[i * 3 + 2], picture.palette[i].b);
    }
  }
}

TEST(ReadPcx, NoisyPictureLargerThanTheScreenKeepsItsTail) {
  // Every pixel is 0xC0 or above, so each takes two bytes: 614400 bytes of data.
  IndexedPicture picture(640, 480);
  for (int y = 0; y < 480; ++y) {
    // Neighbours in a row alternate between 0xC1 and 0xC2, so no run forms there.
    for (int x = 0; x < 640; ++x) picture.at(x, y) = static_cast<std::uint8_t>(0xC1 + (x + y) % 2);
  }
  // The pattern would give 0xC1 here; a different value shows that the very last pixel was read
  // from the file.
  picture.at(639, 479) = 0xFE;
  const auto file = write_pcx(picture);
  // 769 is the palette trailer: one marker byte and 256 colours of three bytes.
  ASSERT_GT(file.size(), 307200u + 769u);
  std::vector<std::uint8_t> screen(307200);
  const auto load = DecodePcx(file, PictureTarget{screen, 640});
  ASSERT_TRUE(load.ok) << load.message;
  ExpectSamePicture(picture, screen);
}

TEST(ReadPcx, FileWithoutPaletteTrailerKeepsEveryPixel) {
  const IndexedPicture picture = Sampler(640, 480);
  PcxOptions options;
  options.palette_trailer = false;
  std::vector<std::uint8_t> screen(307200);
  const auto load = DecodePcx(write_pcx(picture, options), PictureTarget{screen, 640});
  ASSERT_TRUE(load.ok) << load.message;
  // The reader looks for the marker 0x0C at 769 bytes from the end, so this holds only while the
  // sample's data has another value there.
  EXPECT_FALSE(load.has_palette);
  ExpectSamePicture(picture, screen);
}

TEST(ReadPcx, OutputStopsAtTheDestination) {
  const IndexedPicture tall = Sampler(640, 600);
  const auto file = write_pcx(tall);
  {
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodePcx(file, PictureTarget{screen, 640});
    ASSERT_TRUE(load.ok);
    // 307200 / 640 gives 480 rows; the reported height is the rows stored, not the 600 in the
    // file.
    EXPECT_EQ(load.height, 480);
    EXPECT_EQ(screen[307199], tall.at(639, 479));
  }
  {
    // A 100-row sheet buffer given a 600-row picture takes its first 100 rows only.
    std::vector<std::uint8_t> sheet(64000);
    const auto load = DecodePcx(file, PictureTarget{sheet, 640});
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.height, 100);
    EXPECT_EQ(sheet[63999], tall.at(639, 99));
  }
}

TEST(ReadPcx, MalformedFilesEndInAMessage) {
  const auto good = write_pcx(Sampler(640, 20));
  PcxOptions four_bits;
  four_bits.bits_per_pixel = 4;
  PcxOptions no_trailer;
  no_trailer.palette_trailer = false;
  PcxOptions short_lines;
  short_lines.bytes_per_line = 600;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string message;
  };
  // An empty message marks a file that must load. The edge case writes 0x7FFF, low byte first, as
  // the left edge, far beyond the right one at 639. The last file is too short for a trailer, so
  // the reader must not look 769 bytes back from its end.
  const Case cases[] = {
      {"empty", {}, expected::kPcxDamaged},
      {"header only in part", std::vector<std::uint8_t>(good.begin(), good.begin() + 100),
       expected::kPcxDamaged},
      {"not a pcx", vorrit_test::Changed(good, [](auto& b) { b[0] = 'B'; }), expected::kPcxDamaged},
      {"4 bits per pixel", write_pcx(Sampler(640, 4), four_bits), expected::kPcxNot256Colours},
      {"24-bit from ImageMagick", vorrit_test::Fixture("im_640x8_truecolor.pcx"),
       expected::kPcxNot256Colours},
      {"320 wide", write_pcx(Sampler(320, 4)), "This .pcx image is not 640 pixels wide"},
      {"scan lines shorter than the width", write_pcx(Sampler(640, 4), short_lines), expected::kPcxDamaged},
      {"right edge before left", vorrit_test::Changed(good, [](auto& b) { b[4] = 0xFF, b[5] = 0x7F; }),
       expected::kPcxDamaged},
      {"pixels cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 2000),
       expected::kPcxDamaged},
      {"run byte with no value",
       [] {
         auto b = write_pcx(Sampler(640, 1), PcxOptions{.palette_trailer = false});
         // Keeps the header alone; the 0xC5 added next announces a run of 5 whose value never
         // comes.
         b.resize(128);
         b.push_back(0xC5);
         return b;
       }(),
       expected::kPcxDamaged},
      {"shorter than a trailer", write_pcx(IndexedPicture(640, 1, 7), no_trailer), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> screen(307200);
    const auto load = DecodePcx(c.file, PictureTarget{screen, 640});
    if (c.message.empty()) {
      EXPECT_TRUE(load.ok) << load.message;
    } else {
      EXPECT_FALSE(load.ok);
      EXPECT_EQ(load.message, c.message);
    }
  }
}

TEST(ReadPcx, DataRunningOutLeavesTheDestinationAsItWas) {
  // A whole picture of runs and escaped values, then the same file cut at places that end the data in a
  // pixel, right after a run byte, and one code short of the last row.
  const IndexedPicture picture = Sampler(640, 40);
  const auto whole = write_pcx(picture, PcxOptions{.palette_trailer = false});
  // The walk has to start at the first code after the header, because the value byte of a run can
  // itself be above 192 and look like a run byte.
  std::size_t code = 128;  // walks the codes to one that starts a run, past the middle of the data
  while (code < whole.size() / 2 || whole[code] <= 192) code += whole[code] > 192 ? 2 : 1;
  const std::size_t after_run_byte = code + 1;
  // The first cut leaves one data byte, a single pixel. The last drops one byte, the literal 160
  // that ends row 39, so a single missing pixel is enough for a refusal.
  const std::size_t cuts[] = {129, whole.size() / 3, after_run_byte, whole.size() - 1};
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    const std::vector<std::uint8_t> file(whole.begin(), whole.begin() + static_cast<long>(cut));
    std::vector<std::uint8_t> screen(307200, 0x5A);
    const auto load = DecodePcx(file, PictureTarget{screen, 640});
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.message, expected::kPcxDamaged);
    // A decoder that wrote rows while reading would fail here, as the early rows of a cut file are
    // still good.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 0x5A), 307200) << "the destination changed";
  }
  std::vector<std::uint8_t> screen(307200, 0x5A);
  // The uncut file loads, so the refusals above come from the cuts and not from the picture.
  ASSERT_TRUE(DecodePcx(whole, PictureTarget{screen, 640}).ok);
  ExpectSamePicture(picture, screen);
}

}  // namespace
