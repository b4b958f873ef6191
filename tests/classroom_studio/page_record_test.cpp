// The page record: a page is stored packed when that is smaller and raw otherwise, comes back pixel-exact
// either way (blank pixels included), reads the records the datakit writer makes from the format's
// description, and refuses damaged or mis-sized records without touching the page.
#include "datakit/classroom/page_record.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/streams/memory_stream.h"
#include "tests/classroom_studio/paint_test_support.h"
#include "tests/classroom_studio/studio_case_name.h"

namespace {

using namespace paint_test;
using Bytes = std::vector<std::uint8_t>;

// The pixels come back row by row without row padding, because each row's address is asked for
// separately and exactly width bytes are copied from it. The addresses are used only between
// LockPixels and UnlockPixels.
Bytes PixelsOf(MMCanvas& canvas) {
  MMPixelBuffer pixels;
  canvas.LockPixels(pixels);
  Bytes bytes;
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* row = pixels.PixelAddress({0, static_cast<std::int16_t>(y)});
    bytes.insert(bytes.end(), row, row + pixels.width);
  }
  canvas.UnlockPixels();
  return bytes;
}

// The bytes are row-major without padding, so at least width * height of them are needed. The
// bounds' right and bottom serve as width and height, which takes the canvas to start at (0, 0).
void SetPixels(MMCanvas& canvas, const Bytes& bytes) {
  const MMRect b = canvas.GetBounds();
  for (int y = 0; y < b.bottom; ++y)
    for (int x = 0; x < b.right; ++x)
      canvas.SetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                      bytes[static_cast<std::size_t>(y * b.right + x)]);
}

// Values run from 20 to 219, so no pixel is blank (0) and neighbours seldom repeat, which leaves
// packing little to gain. A fixed seed gives the same bytes on every run.
Bytes Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(static_cast<std::size_t>(width * height));
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() % 200 + 20);
  return bytes;
}

// A page of one colour with blank margins and a blank block, as a child leaves it.
Bytes WithBlanks(int width, int height) {
  Bytes bytes(static_cast<std::size_t>(width * height), 22);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Blank are the left three columns, the top two rows and a block at x 11 to 14, y 5 to 8. On
      // a page 6 high only row 5 of that block remains.
      if (x < 3 || y < 2 || (x > 10 && x < 15 && y > 4 && y < 9))
        bytes[static_cast<std::size_t>(y * width + x)] = 0;
    }
  }
  // On a page wider than 5 this is x 5 of row 0, so it splits the blank top row into two runs.
  bytes[5] = 25;  // one odd pixel among the blanks
  return bytes;
}

Bytes Write(PaintPicture& page) {
  // 1 MiB is ample for the pages written through this helper, the largest being 400 by 300, so a
  // failure here is not for lack of room.
  Bytes buffer(1 << 20);
  MMMemoryStream stream(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  const std::int32_t n = page.WriteRecord(stream);
  EXPECT_GT(n, 0);
  // A negative count is clamped first: cast straight to size_t it would ask for a huge buffer.
  buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
  EXPECT_EQ(stream.Tell(), n);
  return buffer;
}

// The record is taken by value, so the stream works on a private copy and the caller can compare
// or reuse its own.
std::int32_t Read(PaintPicture& page, Bytes bytes) {
  MMMemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return page.ReadRecord(stream);
}

// The pixel function is called with the case's own width and height, so its bytes always match the
// page. packedFlag is the first byte expected in the record: 1 for packed, 0 for raw.
struct FormCase {
  const char* name;
  int width, height;
  Bytes (*pixels)(int, int);
  int packedFlag;
};

class PageRecordForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(PageRecordForms, RoundTripsPixelExactIntoAPageOfAnotherColour) {
  const FormCase& c = GetParam();
  auto page = Surface(c.width, c.height);
  const Bytes pixels = c.pixels(c.width, c.height);
  SetPixels(*page, pixels);
  const Bytes record = Write(*page);
  // This must stop the test on failure, because the next checks index the first two bytes.
  ASSERT_GE(record.size(), 2u);
  EXPECT_EQ(record[0], c.packedFlag);
  EXPECT_EQ(record[1], 0);
  if (c.packedFlag == 0) {
    // Raw rows are exactly width bytes, although the surface's rows lie further apart.
    EXPECT_EQ(record.size(), 6u + static_cast<std::size_t>(c.width * c.height));
    // Equality with the datakit writer checks the header as well as the pixels. A 40 by 30 page
    // gives 6 + 1200 = 1206 bytes.
    EXPECT_EQ(record, datakit::classroom::page_record_raw(pixels, c.width, c.height));
  } else {
    // The limit is the pixel size with each row rounded up to a multiple of four: 40 stays 40,
    // while 37 would become 40.
    EXPECT_LT(record.size(), static_cast<std::size_t>(c.height * ((c.width + 3) & ~3)));
  }
  // Read into a page cleared to the printed white: blank pixels come back blank, not white.
  auto again = Surface(c.width, c.height, 10);
  // None of the pixel functions produces colour 10, so a pixel the read skipped would show up in
  // the comparison.
  EXPECT_NE(Read(*again, record), 0);
  EXPECT_EQ(PixelsOf(*again), pixels);
}

Bytes Flat(int width, int height) {
  return Bytes(static_cast<std::size_t>(width * height), 22);
}
// Fixes the seed so that Noise fits the two-argument function pointer in FormCase.
Bytes NoiseOf(int width, int height) {
  return Noise(width, height, 7);
}

// Width 638 is not a multiple of four, so row padding leaking into the record would show: 6 + 638
// * 3 is 1920 bytes, against 1926 with rows of 640.
INSTANTIATE_TEST_SUITE_P(Table, PageRecordForms,
                         ::testing::Values(FormCase{"FlatPagePacks", 40, 30, &Flat, 1},
                                           FormCase{"BlankAreasPack", 40, 30, &WithBlanks, 1},
                                           FormCase{"NoiseIsStoredRaw", 40, 30, &NoiseOf, 0},
                                           FormCase{"Width638RawRows", 638, 3, &NoiseOf, 0},
                                           FormCase{"OnePixelIsRaw", 1, 1, &Flat, 0}),
                         NamedCase());

TEST(PageRecord, AFlatPagePacksFarBelowItsRawSize) {
  auto page = Surface(400, 300, 22);
  // The limit is 120000 / 20 = 6000 bytes, which is under 20 bytes for each of the 300 rows.
  EXPECT_LT(Write(*page).size(), 400u * 300u / 20u);
}

// Both forms are built from the same pixels without WriteRecord, so a mistake shared by
// WriteRecord and ReadRecord cannot hide here. The width of 37 also needs rounding up to reach a
// multiple of four.
TEST(PageRecord, ReadsTheRecordsOfTheIndependentWriter) {
  const Bytes pixels = WithBlanks(37, 12);
  for (const Bytes& record : {datakit::classroom::page_record_packed(pixels, 37, 12),
                              datakit::classroom::page_record_raw(pixels, 37, 12)}) {
    auto page = Surface(37, 12, 10);
    EXPECT_NE(Read(*page, record), 0);
    EXPECT_EQ(PixelsOf(*page), pixels);
  }
}

TEST(PageRecord, AFailedWriteAnswersZero) {
  auto page = Surface(40, 30);
  SetPixels(*page, Noise(40, 30, 3));
  // The noise page needs 1206 bytes in raw form, so 100 bytes run out partway through.
  Bytes small(100);
  MMMemoryStream stream(small.data(), static_cast<std::uint32_t>(small.size()));
  EXPECT_EQ(page->WriteRecord(stream), 0);
}

// The record is a function pointer, which lambdas without captures convert to, so each damaged
// record is built only when its test runs.
struct DamagedCase {
  const char* name;
  Bytes (*record)();
};

// The damaged records start from this size, which is also the page's. Width and height differ on
// purpose: a 6 by 20 raw record has the same 120 pixel bytes, so only its stated size gives it
// away.
constexpr int kW = 20, kH = 6;

Bytes GoodPacked() {
  return datakit::classroom::page_record_packed(WithBlanks(kW, kH), kW, kH);
}
Bytes GoodRaw() {
  return datakit::classroom::page_record_raw(Noise(kW, kH, 1), kW, kH);
}
// Works on its own copy. A count above the current size would append zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

class DamagedRecords : public ::testing::TestWithParam<DamagedCase> {};

// Comparing all pixels before and after catches a read that fails only after it has already
// written some rows.
TEST_P(DamagedRecords, AreRefusedWithThePageUntouched) {
  auto page = Surface(kW, kH, 26);
  const Bytes before = PixelsOf(*page);
  EXPECT_EQ(Read(*page, GetParam().record()), 0);
  EXPECT_EQ(PixelsOf(*page), before);
}

// Where a length is changed and the bytes are cut as well, as with 12 and 6 + 12, the two agree,
// so the refusal has to come from the row table not fitting.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecords,
    ::testing::Values(
        DamagedCase{"Empty", [] { return Bytes{}; }},
        DamagedCase{"FlagOnly",
                    [] {
                      // The flag announces a packed image, but no length follows.
                      return Bytes{1, 0};
                    }},
        DamagedCase{"PackedLengthCut", [] { return Cut(GoodPacked(), 4); }},
        DamagedCase{"PackedImageCut", [] { return Cut(GoodPacked(), GoodPacked().size() - 1); }},
        DamagedCase{"PackedLengthNegative",
                    [] { return datakit::classroom::page_record_with_length(GoodPacked(), -5); }},
        DamagedCase{"PackedLengthZero",
                    [] { return datakit::classroom::page_record_with_length(GoodPacked(), 0); }},
        DamagedCase{"PackedLengthHuge",
                    [] { return datakit::classroom::page_record_with_length(GoodPacked(), 0x7FFFFFFF); }},
        DamagedCase{
            "PackedLengthShorterThanTheRowTable",
            [] { return Cut(datakit::classroom::page_record_with_length(GoodPacked(), 12), 6 + 12); }},
        DamagedCase{"PackedRowOffsetPastTheImage",
                    [] { return datakit::classroom::page_record_with_row_offset(GoodPacked(), 3, 100000); }},
        DamagedCase{"PackedRowAtTheImagesLastByte",
                    [] {
                      const Bytes good = GoodPacked();
                      // Six header bytes stand before the image, and one more is taken off to
                      // reach its last byte: a 106-byte record gives 99. The row then starts
                      // inside the image but has no room for its data.
                      const auto last = static_cast<std::uint32_t>(good.size() - 6 - 1);
                      return datakit::classroom::page_record_with_row_offset(good, 3, last);
                    }},
        DamagedCase{
            "PackedOtherWidth",
            [] { return datakit::classroom::page_record_packed(WithBlanks(kW + 1, kH), kW + 1, kH); }},
        DamagedCase{
            "PackedOtherHeight",
            [] { return datakit::classroom::page_record_packed(WithBlanks(kW, kH - 1), kW, kH - 1); }},
        DamagedCase{"RawSizeWordCut", [] { return Cut(GoodRaw(), 5); }},
        DamagedCase{"RawLastRowCut", [] { return Cut(GoodRaw(), GoodRaw().size() - 1); }},
        DamagedCase{"RawOtherSize",
                    [] { return datakit::classroom::page_record_raw(Noise(kH, kW, 1), kH, kW); }}),
    NamedCase());

}  // namespace
