/*
 * Checks the run-length picture codec from both ends. Codes written by hand pin down what each
 * code byte means, and pictures made by the encoder are then read back pixel by pixel and through
 * the blit, whose result is compared with ExpectedBlit, a slow model that works out each
 * destination pixel on its own. Destinations mostly start from a known background, so a pixel that
 * should stay untouched is told apart from one that was written. The last tests feed cut, altered
 * and inconsistent items to the same decoders. Random tests use fixed seeds, so a failing trial
 * number can be run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "framework/codecs/rle.h"
#include "tests/framework/graphics/graphics_test_support.h"

namespace {

// One whole pixel in the 16.16 fixed-point steps and source positions of the blit.
constexpr std::int32_t kOne = 0x10000;

// A picture of the given rows with a 16-bit row table (the form the encoder never writes).
Bytes Picture(int width, const std::vector<Bytes>& rows, std::uint16_t flags = 0) {
  const int height = static_cast<int>(rows.size());
  // The 8-byte head: width and height low byte first, then the flags, of which only the low byte
  // is stored.
  Bytes out = {static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8),
               static_cast<std::uint8_t>(flags),
               0,
               0,
               0};
  // Row offsets count from the start of the item, so the first row lies past the head and two
  // table bytes for each row: two rows begin at 8 + 4 = 12. An offset must fit in 16 bits, which
  // keeps these pictures small.
  std::size_t offset = 8 + 2 * rows.size();
  for (const Bytes& r : rows) {
    out.push_back(static_cast<std::uint8_t>(offset));
    out.push_back(static_cast<std::uint8_t>(offset >> 8));
    offset += r.size();
  }
  for (const Bytes& r : rows) out.insert(out.end(), r.begin(), r.end());
  return out;
}

// Decodes columns from to to, both included, into a buffer of exactly that size. Pixels the
// decoder leaves alone keep the background value.
Bytes DecodeSpan(const Bytes& codes, int from, int to, std::uint8_t background = 0xEE) {
  Bytes out(static_cast<std::size_t>(to - from + 1), background);
  MMRleDecodeRow(codes.data(), codes.data() + codes.size(), from, to, out.data());
  return out;
}

TEST(RleCodec, DecodesRunsLiteralsAndTheEndFill) {
  // A code below 0x80 is a run of code + 1 pixels of the next byte, 0x80 to 0xFE is a literal of
  // code - 126 bytes, and 0xFF fills the rest of the row with the next byte. Here that is six 7s,
  // the literal 3 4 5, then 9s.
  const Bytes codes = {0x05, 0x07, 0x81, 0x03, 0x04, 0x05, 0xFF, 0x09};
  EXPECT_EQ(DecodeSpan(codes, 0, 11), (Bytes{7, 7, 7, 7, 7, 7, 3, 4, 5, 9, 9, 9}));
  // A span may begin and end inside one run; the next one begins on the run's last pixel and ends
  // within the literal.
  EXPECT_EQ(DecodeSpan(codes, 3, 5), (Bytes{7, 7, 7}));
  EXPECT_EQ(DecodeSpan(codes, 5, 7), (Bytes{7, 3, 4}));
  const Bytes picture = Picture(30, {codes});
  const MMRleImage image(picture);
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(MMRleGetPixel(image, {7, 0}), 4);
  // The codes before the end fill cover columns 0 to 8 only, so column 20 of this 30-pixel row
  // gets its value from the fill.
  EXPECT_EQ(MMRleGetPixel(image, {20, 0}), 9);
  EXPECT_EQ(MMRleGetPixel(image, {2, 0}), 7);
}

TEST(RleCodec, ZeroRunsLeaveTheDestinationAndZeroLiteralsWrite) {
  EXPECT_EQ(DecodeSpan({0x04, 0x00}, 0, 4), (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(DecodeSpan({0x80, 0x00, 0x00}, 0, 1), (Bytes{0, 0}));
  // An end fill of 0 acts like a zero run: the two pixels after the 6s keep their background.
  EXPECT_EQ(DecodeSpan({0x01, 0x06, 0xFF, 0x00}, 0, 3), (Bytes{6, 6, 0xEE, 0xEE}));
}

TEST(RleCodec, MirroredDecodeWritesRightToLeft) {
  const Bytes codes = {0x80, 0x01, 0x02, 0x00, 0x03};
  Bytes out(3, 0);
  // The mirrored decoder takes the address one past the last destination pixel and writes
  // downwards from it, so the first column of the span lands at the right end.
  MMRleDecodeRowMirrored(codes.data(), codes.data() + codes.size(), 0, 2, out.data() + 3);
  EXPECT_EQ(out, (Bytes{3, 2, 1}));
  Bytes part(2, 0);
  MMRleDecodeRowMirrored(codes.data(), codes.data() + codes.size(), 1, 2, part.data() + 2);
  EXPECT_EQ(part, (Bytes{3, 2}));
}

TEST(RleCodec, EncodesRowsAsTheFormatSays) {
  auto encode = [](const Bytes& row) {
    Bytes out(1024);
    // With 10 as the fourth argument, eleven equal pixels become a run while ten stay a literal,
    // as the cases below show. The last argument is the room in the output, and the result is the
    // number of bytes written.
    const int n = MMRleEncodeRow(row.data(), out.data(), static_cast<int>(row.size()), 10, 1024);
    out.resize(static_cast<std::size_t>(n));
    return out;
  };
  EXPECT_EQ(encode(Bytes(20, 0)), (Bytes{0x13, 0x00}));
  Bytes mixed = {5};
  mixed.insert(mixed.end(), 12, 8);
  mixed.push_back(6);
  // A literal holds at least two bytes, so the lone 5 and 6 on either side of the run are written
  // as runs of one, code 0x00.
  EXPECT_EQ(encode(mixed), (Bytes{0x00, 5, 0x0B, 8, 0x00, 6}));
  EXPECT_EQ(encode(Bytes(11, 4)), (Bytes{0x0A, 4}));
  Bytes ten(10, 4);
  Bytes tenLiteral = {0x88};
  tenLiteral.insert(tenLiteral.end(), 10, 4);
  EXPECT_EQ(encode(ten), tenLiteral);
  Bytes varied(300);
  // Odd positions hold 2 to 200 and even ones 201 to 249, so no two neighbours are equal and no
  // pixel is 0: the row can only become literals.
  for (int i = 0; i < 300; ++i) varied[i] = static_cast<std::uint8_t>(i % 2 ? 1 + i % 200 : 201 + i % 50);
  const Bytes coded = encode(varied);
  // A literal holds at most 128 bytes, so 300 pixels split into 128, 128 and 44. The three codes
  // stand at 0, 129 and 258, each after the bytes of the one before.
  ASSERT_EQ(coded.size(), 3u + 300u);
  EXPECT_EQ(coded[0], 0xFE);
  EXPECT_EQ(coded[129], 0xFE);
  EXPECT_EQ(coded[258], 44 + 126);
  // Runs split at 128 as well: 0x7F twice, then 0x2B for the remaining 44.
  EXPECT_EQ(encode(Bytes(300, 0)), (Bytes{0x7F, 0, 0x7F, 0, 0x2B, 0}));
}

TEST(RleCodec, EncodingFailsWhenTheOutputIsTooSmall) {
  Bytes pixels(16 * 4, 3);
  const MMPixelBuffer image{16, 4, pixels.data(), 16};
  Bytes out(1000);
  EXPECT_EQ(MMRleEncodeImage(image, false, out.data(), 4 * 6 + 7), 0);
  // Without an output buffer the encoder only measures. The size is the 8-byte head, four 32-bit
  // table entries and two bytes for each row's single run, 32 in all.
  const int needed = MMRleEncodeImage(image, false, nullptr, 1000);
  EXPECT_EQ(needed, 8 + 16 + 4 * 2);
  EXPECT_EQ(MMRleEncodeImage(image, false, out.data(), needed), needed);
  // Room for the head and table but not for the last row.
  EXPECT_EQ(MMRleEncodeImage(image, false, out.data(), needed - 1), 0);
  // One run takes two bytes, so a room of one is too small even for this row.
  EXPECT_EQ(MMRleEncodeRow(pixels.data(), out.data(), 16, 10, 1), 0);
}

// The blit's meaning for coded pictures: straight decoders leave the destination under a 0; buffer decoders
// write the (mapped) value unless the picture is transparent and that value is 0.
Bytes ExpectedBlit(const Bytes& image, int width, const MMBlitDescriptor& d, bool transparent, Bytes dst,
                   int stride) {
  // A colour map or any horizontal step other than one pixel either way picks the buffer rule. The
  // vertical step has no say in it.
  const bool straight = d.colourMap == nullptr && (d.xStep == kOne || d.xStep == -kOne);
  for (int j = 0; j < d.height; ++j) {
    for (int i = 0; i < d.width; ++i) {
      const auto x = static_cast<long>(std::floor((d.sourceX + double(i) * d.xStep) / 65536.0));
      const auto y = static_cast<long>(std::floor((d.sourceY + double(j) * d.yStep) / 65536.0));
      const std::uint8_t v = image[static_cast<std::size_t>(y * width + x)];
      std::uint8_t& out = dst[static_cast<std::size_t>(j * stride + i)];
      if (straight) {
        // Skipping every 0 fits only pictures whose zeros are all coded as runs, because the
        // straight decoders do write literal zeros. The encoder's pictures are such; items written
        // by hand need their own expected bytes.
        if (v != 0) out = v;
        continue;
      }
      const std::uint8_t value = d.colourMap ? d.colourMap[v] : v;
      // Transparency looks at the value after mapping: a 0 mapped to 5 is drawn, and a colour
      // mapped to 0 is not.
      if (!(transparent && value == 0)) out = value;
    }
  }
  return dst;
}

TEST(RleCodec, RandomImagesRoundTripThroughEveryDecoder) {
  std::mt19937 random(11);
  std::uint8_t map[256];
  // Only 0 maps to 0, since the other entries lie between 1 and 255. A mapped transparent picture
  // therefore has its holes just where the source has zeros.
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 1 + (i * 37) % 255);
  for (int trial = 0; trial < 40; ++trial) {
    const int width = 1 + static_cast<int>(random() % 300);
    const int height = 1 + static_cast<int>(random() % 6);
    Bytes image(static_cast<std::size_t>(width * height));
    // Runs of random lengths, zeros among them, so every code kind and chunk size turns up.
    for (std::size_t i = 0; i < image.size();) {
      const std::size_t len = 1 + random() % (random() % 4 == 0 ? 200 : 14);
      const auto value = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
      const bool literal = random() % 2 == 0;
      for (std::size_t k = 0; k < len && i < image.size(); ++k, ++i) {
        // Literal stretches draw from 0 to 3 only, so short repeats and single zeros turn up
        // inside them.
        image[i] = literal ? static_cast<std::uint8_t>(random() % 4) : value;
      }
    }
    const bool transparent = trial % 2 == 1;
    const MMPixelBuffer source{static_cast<std::int16_t>(width), static_cast<std::int16_t>(height),
                               image.data(), width};
    // The first call measures and the second gets exactly that much room, so the two must agree to
    // the byte.
    const int size = MMRleEncodeImage(source, transparent, nullptr, 1 << 20);
    ASSERT_GT(size, 0);
    Bytes coded(static_cast<std::size_t>(size));
    ASSERT_EQ(MMRleEncodeImage(source, transparent, coded.data(), size), size);
    const MMRleImage picture(coded, width, height);
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.IsTransparent(), transparent);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; x += 7) {
        ASSERT_EQ(MMRleGetPixel(picture, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}),
                  image[static_cast<std::size_t>(y * width + x)]);
      }
    }
    struct Steps {
      std::int32_t x, y;
    };
    // In turn: plain, mirrored, doubled both ways, shrunk by 1.5 across and 2 down, mirrored and
    // doubled across, rows doubled, and turned both ways.
    for (Steps s : {Steps{kOne, kOne}, Steps{-kOne, kOne}, Steps{0x8000, 0x8000}, Steps{0x18000, 2 * kOne},
                    Steps{-0x8000, kOne}, Steps{kOne, 0x8000}, Steps{-kOne, -kOne}}) {
      for (const std::uint8_t* m :
           {static_cast<const std::uint8_t*>(nullptr), static_cast<const std::uint8_t*>(map)}) {
        // As many destination pixels as stay inside the picture from the first (or, stepping back, the last).
        auto count = [](int extent, std::int32_t step) {
          // Counts the steps whose position is still inside the extent. Five columns at a step of
          // 1.5 give 327679 / 98304 + 1 = 4 pixels, from columns 0, 1, 3 and 4.
          return static_cast<int>((std::int64_t{extent} * 65536 - 1) / std::abs(std::int64_t{step}) + 1);
        };
        // 300 columns and 6 rows at half steps give exactly 600 and 12, so these limits cut
        // nothing off.
        const int outW = std::min(600, count(width, s.x));
        const int outH = std::min(12, count(height, s.y));
        if (outW <= 0 || outH <= 0) continue;
        MMBlitDescriptor d;
        d.width = static_cast<std::int16_t>(outW);
        d.height = static_cast<std::int16_t>(outH);
        d.xStep = s.x;
        d.yStep = s.y;
        // Stepping back starts at the very end of the last column, not at its beginning, so that
        // half steps take each column twice: three columns give 2, 2, 1, 1, 0, 0.
        d.sourceX = s.x < 0 ? (width << 16) - 1 : 0;
        d.sourceY = s.y < 0 ? (height << 16) - 1 : 0;
        d.colourMap = m;
        // The three spare bytes after each row are compared too, so a write past the row's end
        // shows up.
        const int stride = outW + 3;
        Bytes dst(static_cast<std::size_t>(stride * outH), 0xAA);
        d.destination = dst.data();
        d.destinationStride = stride;
        // Must come before the blit, since the model starts from the background still in dst.
        const Bytes expected = ExpectedBlit(image, width, d, transparent, dst, stride);
        MMRleBlit(d, picture);
        ASSERT_EQ(dst, expected) << "trial " << trial << " steps " << s.x << "," << s.y << " mapped "
                                 << (m != nullptr);
      }
    }
  }
}

// Rows that repeat the row before them (a flat area, a row stretched over two) are drawn from that row; each
// keeps its own destination pixels under its zero runs, whichever way the picture is drawn.
TEST(RleCodec, RepeatedRowsKeepTheirOwnPixelsUnderZeroRuns) {
  // Rows long enough for runs and literals of more than 64 pixels, with zeros (holes) among them, and a row
  // of a hole at every other pixel (more pieces than a repeat copies: it is decoded again); each repeated.
  constexpr int kWidth = 150;
  // Kind 0 mixes long runs, a literal and two holes; kind 1 is 128 varied pixels and a hole at the
  // end; kind 2 alternates eight pixels with eight zeros; kind 3 has a hole at every odd column.
  auto row_kind = [](int kind, int x) -> std::uint8_t {
    if (kind == 0)
      return x < 70 ? 5 : x < 80 ? 0 : x < 120 ? static_cast<std::uint8_t>(1 + x % 7) : x < 123 ? 0 : 9;
    if (kind == 1) return x < 128 ? static_cast<std::uint8_t>(20 + x % 11) : 0;
    if (kind == 2) return (x / 8) % 2 ? 0 : 40;
    return x % 2 ? 0 : static_cast<std::uint8_t>(60 + x % 3);
  };
  // Kind 0 comes back after other rows, so what was kept from its first appearance must not be
  // mistaken for the row just before.
  const int kinds[] = {0, 0, 0, 1, 1, 2, 0, 0, 3, 3, 3};
  const int height = static_cast<int>(std::size(kinds));
  Bytes image(static_cast<std::size_t>(kWidth * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kWidth; ++x) image[static_cast<std::size_t>(y * kWidth + x)] = row_kind(kinds[y], x);
  }
  std::uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i == 0 ? 0 : 255 - i);
  for (const bool transparent : {false, true}) {
    const MMPixelBuffer source{kWidth, static_cast<std::int16_t>(height), image.data(), kWidth};
    Bytes coded(static_cast<std::size_t>(MMRleEncodeImage(source, transparent, nullptr, 1 << 16)));
    ASSERT_EQ(MMRleEncodeImage(source, transparent, coded.data(), static_cast<int>(coded.size())),
              static_cast<int>(coded.size()));
    const MMRleImage picture(coded);
    ASSERT_TRUE(picture.IsValid());
    struct Case {
      const char* name;
      std::int32_t xStep, yStep;
      const std::uint8_t* colourMap;
    };
    const Case cases[] = {
        {"straight", kOne, kOne, nullptr},
        {"mirrored", -kOne, kOne, nullptr},
        {"upside down", kOne, -kOne, nullptr},
        {"rows drawn twice", kOne, 0x8000, nullptr},
        {"mirrored rows drawn twice", -kOne, 0x8000, nullptr},
        {"mapped rows drawn twice", kOne, 0x8000, map},
        {"mapped and mirrored", -kOne, kOne, map},
    };
    for (const Case& c : cases) {
      MMBlitDescriptor d;
      d.width = kWidth;
      d.height = static_cast<std::int16_t>(c.yStep == 0x8000 ? 2 * height : height);
      d.xStep = c.xStep;
      d.yStep = c.yStep;
      d.sourceX = c.xStep < 0 ? (kWidth << 16) - 1 : 0;
      d.sourceY = c.yStep < 0 ? (height << 16) - 1 : 0;
      d.colourMap = c.colourMap;
      const int stride = kWidth + 5;
      // Every destination pixel different from the ones above and below it.
      Bytes dst(static_cast<std::size_t>(stride * d.height));
      // The same column one row down is 155 bytes on, and 155 * 7 leaves 75 modulo 101, so the
      // values differ. A repeat that copied the holes of the row above along with its pixels would
      // be seen.
      for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = static_cast<std::uint8_t>(100 + (i * 7) % 101);
      d.destination = dst.data();
      d.destinationStride = stride;
      const Bytes expected = ExpectedBlit(image, kWidth, d, transparent, dst, stride);
      MMRleBlit(d, picture);
      EXPECT_EQ(dst, expected) << c.name << (transparent ? ", transparent" : "");
    }
  }
}

// A row whose codes begin as the row before it but are cut short by the item's end is no repeat of it: it
// stops where its codes do.
TEST(RleCodec, ARowCutByTheItemEndIsNoRepeatOfTheRowBefore) {
  const Bytes whole = {0x81, 1, 2, 3, 0x02, 0x00, 0x83, 4, 5, 6, 7, 8};
  // The cut keeps the code 0x83, which promises five bytes, but only 4 and 5 of them. It has to be
  // the picture's last row, so that the item's end is what stops it.
  const Bytes cut(whole.begin(), whole.begin() + 9);
  for (const std::int32_t xStep : {kOne, -kOne}) {
    const Bytes item = Picture(11, {whole, cut});
    const MMRleImage picture(item);
    ASSERT_TRUE(picture.IsValid());
    Bytes dst(22, 0xEE);
    MMBlitDescriptor d = DescriptorOver(dst.data(), 11, 2, 11);
    d.xStep = xStep;
    d.sourceX = xStep < 0 ? (11 << 16) - 1 : 0;
    MMRleBlit(d, picture);
    Bytes expected = {1, 2, 3, 0xEE, 0xEE, 0xEE, 4, 5, 6,    7,    8,
                      1, 2, 3, 0xEE, 0xEE, 0xEE, 4, 5, 0xEE, 0xEE, 0xEE};
    if (xStep < 0) {
      // Each row is turned round by itself, so the undrawn pixels of the cut row end up at its
      // left.
      std::reverse(expected.begin(), expected.begin() + 11);
      std::reverse(expected.begin() + 11, expected.end());
    }
    EXPECT_EQ(dst, expected) << "step " << xStep;
  }
}

// Rows of a picture may share their codes (two rows of the table at one offset); literal zeros are drawn.
TEST(RleCodec, RowsSharingTheirCodesDrawTheSame) {
  const Bytes codes = {0x80, 0, 6, 0x01, 0x00, 0x02, 9};
  Bytes item = Picture(7, {codes, codes, codes});
  // The offsets are 14, 21 and 28, whose high bytes are all 0, so copying the low byte is enough.
  item[10] = item[8];  // the second and third rows' offsets point at the first row's codes
  item[12] = item[8];
  // Drops the two copies no offset points at any more, leaving the item to end right after the
  // shared codes.
  item.resize(item.size() - 2 * codes.size());
  const MMRleImage picture(item);
  ASSERT_TRUE(picture.IsValid());
  Bytes dst(21);
  for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = static_cast<std::uint8_t>(50 + i);
  MMBlitDescriptor d = DescriptorOver(dst.data(), 7, 3, 7);
  MMRleBlit(d, picture);
  EXPECT_EQ(dst, (Bytes{0, 6, 52, 53, 9, 9, 9, 0, 6, 59, 60, 9, 9, 9, 0, 6, 66, 67, 9, 9, 9}));
}

TEST(RleCodec, TransparentPictureThroughAColourMapAtTwoToOne) {
  // The row is a literal 0 and 3, then a zero run of two, so both ways of coding a 0 go through
  // the map.
  const Bytes picture = Picture(4, {{0x80, 0x00, 0x03, 0x01, 0x00}}, MMRleImage::kFlagTransparent);
  const MMRleImage image(picture);
  ASSERT_TRUE(image.IsValid());
  for (std::uint8_t zeroTo : {0, 5}) {
    std::uint8_t map[256];
    for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i + 10);
    map[0] = zeroTo;
    Bytes dst(8, 0xAA);
    MMBlitDescriptor d = DescriptorOver(dst.data(), 8, 1, 8);
    d.xStep = 0x8000;
    d.colourMap = map;
    MMRleBlit(d, image);
    // When 0 maps to 0 the background stays; when it maps to 5, the 5 is written even under the
    // zero run.
    const std::uint8_t under = zeroTo == 0 ? 0xAA : zeroTo;
    EXPECT_EQ(dst, (Bytes{under, under, 13, 13, under, under, under, under})) << int(zeroTo);
  }
}

TEST(RleCodec, MalformedPicturesAreRefused) {
  const Bytes good = Picture(4, {{0x03, 0x01}, {0x03, 0x02}});
  struct Case {
    const char* name;
    Bytes bytes;
    int width, height;
  };
  Bytes offsetPast = good;
  // Low byte of the second row's offset: 200 in an item of 16 bytes.
  offsetPast[10] = 200;
  Bytes tallHead = good;
  tallHead[2] = 200;
  Bytes zeroWidth = good;
  zeroWidth[0] = 0;
  Bytes negativeHeight = good;
  negativeHeight[3] = 0x80;
  Bytes longTable = good;
  // Read as 32 bits, the first entry joins the offsets 12 and 14 into 12 + 14 * 65536 = 917516.
  longTable[4] = MMRleImage::kFlagLongRowTable;  // the 16-bit table read as 32-bit entries points far away
  const Case cases[] = {
      {"shorter than the head", Bytes(good.begin(), good.begin() + 7), -1, -1},
      {"row table cut short", Bytes(good.begin(), good.begin() + 11), -1, -1},
      {"row offset past the item", offsetPast, -1, -1},
      {"head height bigger than the item", tallHead, -1, -1},
      {"width differs from the column", good, 5, 2},
      {"height differs from the column", good, 4, 3},
      {"zero width", zeroWidth, -1, -1},
      {"negative height", negativeHeight, -1, -1},
      {"32-bit table flag on a 16-bit table", longTable, -1, -1},
  };
  // The unchanged picture is accepted with its true size, so each refusal below comes from the one
  // thing altered.
  EXPECT_TRUE(MMRleImage(good, 4, 2).IsValid());
  for (const Case& c : cases) {
    const MMRleImage image(c.bytes, c.width, c.height);
    EXPECT_FALSE(image.IsValid()) << c.name;
    std::uint8_t dst[16] = {};
    MMBlitDescriptor d = DescriptorOver(dst, 4, 2, 8);
    // Drawing a refused picture must simply return; a pixel read from it is 0.
    MMRleBlit(d, image);
    EXPECT_EQ(MMRleGetPixel(image, {0, 0}), 0) << c.name;
  }
}

TEST(RleCodec, CodesCutByTheItemEndStopTheRow) {
  // Each row's codes run into the end of the item: a run without its value, a literal cut short, an end code
  // without its fill. Decoding stops there and leaves the rest unchanged (the sanitizer sees any overread).
  const Bytes rows[] = {{0x05}, {0x85, 1, 2}, {0x01, 4, 0xFF}, {}};
  const Bytes expected[] = {{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE},
                            {1, 2, 0xEE, 0xEE, 0xEE, 0xEE},
                            {4, 4, 0xEE, 0xEE, 0xEE, 0xEE},
                            {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
  for (int i = 0; i < 4; ++i) {
    const Bytes item(rows[i]);  // exactly sized heap copy
    Bytes out(6, 0xEE);
    MMRleDecodeRow(item.data(), item.data() + item.size(), 0, 5, out.data());
    EXPECT_EQ(out, expected[i]) << i;
    Bytes mirrored(6, 0xEE);
    MMRleDecodeRowMirrored(item.data(), item.data() + item.size(), 0, 5, mirrored.data() + 6);
    EXPECT_EQ(Bytes(mirrored.rbegin(), mirrored.rend()), expected[i]) << i;
  }
}

}  // namespace

namespace {

TEST(RleCodec, DamagedItemsNeverReadOutsideThemselves) {
  // Valid pictures with random bytes changed and random lengths cut off: each is refused or decodes inside
  // its item (the sanitizer build catches any read past it).
  std::mt19937 random(17);
  Bytes image(12 * 5);
  for (auto& b : image) b = static_cast<std::uint8_t>(random() % 3 ? random() : 0);
  const MMPixelBuffer source{12, 5, image.data(), 12};
  Bytes coded(1000);
  coded.resize(static_cast<std::size_t>(MMRleEncodeImage(source, true, coded.data(), 1000)));
  int refused = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    Bytes item = coded;
    for (int k = 0; k < 3; ++k) item[random() % item.size()] = static_cast<std::uint8_t>(random());
    // Every second trial also loses its tail, possibly down to nothing.
    if (trial % 2) item.resize(random() % item.size());
    const MMRleImage picture(item);
    if (!picture.IsValid()) {
      ++refused;
      continue;
    }
    // Sized from the width in the item's head, which may itself have been changed.
    Bytes dst(static_cast<std::size_t>(picture.Width()) * 3 * 2, 0);
    MMBlitDescriptor d =
        DescriptorOver(dst.data(), std::min(picture.Width() * 3, 3 * 12), 2, picture.Width() * 3);
    // Just under a third of a pixel, so three destination pixels for each column never step past
    // the last one.
    d.xStep = 0x5555;
    // Half the height for each step, so the two rows drawn are the first and the middle one.
    d.yStep = picture.Height() << 15;
    MMRleBlit(d, picture);
    // Reading the last column makes the decoder walk the codes of the whole first row.
    MMRleGetPixel(picture, {static_cast<std::int16_t>(picture.Width() - 1), 0});
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
