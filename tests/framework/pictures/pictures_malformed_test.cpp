// Picture items that do not hold the picture their columns describe: each one ends absent (not drawn, no
// pixels, no memory kept), never a crash, and the good picture next to it still works.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datakit/picture_lzss.h"
#include "datakit/picture_rle.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "framework/resources/resource_heap.h"
#include "framework/util/mm_diagnostics.h"
#include "pictures_test_files.h"
#include "tests/framework/data/data_drives_fixture.h"

namespace {

using pictures_test::Bytes;
using pictures_test::Palette;
using pictures_test::Picture;
using pictures_test::PixelOf;

// Describes picture items that contradict their columns and checks that each is treated as absent.
// BrokenItems builds the cases; the first test writes each one at index 1 of a file, after a sound
// 5 x 5 picture at index 0, and ExpectAbsentNextToAGoodOne tries to lock, read, preload, draw and
// load it. The second test locks an empty item twice to follow where its diagnostic lines go, with
// a sink set and then with the former one restored.
struct BrokenItem {
  std::string what;
  datakit::PictureSpec entry;
  datakit::ByteOrder order = datakit::ByteOrder::Little;
};

datakit::PictureSpec Rle(int width, int height) {
  datakit::PictureSpec entry = Picture(width, height);
  entry.run_length = true;
  return entry;
}

// Gives a sound encoded item for the cases below to damage byte by byte. Its head has the width in
// bytes 0 and 1 and the height in bytes 2 and 3; the row table starts at byte 8 with 4 bytes a
// row.
Bytes RleItem(int width, int height, datakit::ByteOrder order = datakit::ByteOrder::Little) {
  datakit::RlePictureOptions options;
  options.order = order;
  return datakit::rle_encode_picture(Picture(width, height).pixels, width, height, options);
}

std::vector<BrokenItem> BrokenItems() {
  std::vector<BrokenItem> items;
  {
    datakit::PictureSpec entry = Picture(4, 4);
    // Ten rows at a stride of 12 need 120 bytes, far more than a 4 x 4 item holds.
    entry.size_column = 10u | (10u << 16);  // rows for 10 x 10, item for 4 x 4
    items.push_back({"plain rows shorter than the size", entry});
  }
  {
    datakit::PictureSpec entry = Picture(4, 4);
    entry.size_column = 0u | (4u << 16);
    items.push_back({"plain picture zero pixels wide", entry});
  }
  {
    datakit::PictureSpec entry = Picture(4, 4);
    // 0xFFFC in the high half is -4 as a signed 16-bit height.
    entry.size_column = 4u | (0xFFFCu << 16);
    items.push_back({"plain picture of negative height", entry});
  }
  {
    datakit::PictureSpec entry = Picture(4, 4);
    entry.stored_item = Bytes{};
    items.push_back({"empty item", entry});
  }
  {
    datakit::PictureSpec entry = Picture(4, 4);
    entry.lzss = true;
    entry.unpacked_column = 400;  // the packed data runs out long before
    // 20 x 20 is 400, in step with the unpacked size above, so the columns agree and only the
    // unpacking can find the fault.
    entry.size_column = 20u | (20u << 16);
    items.push_back({"packed data that runs out", entry});
  }
  {
    datakit::PictureSpec entry = Picture(4, 4);
    entry.lzss = true;
    // The largest positive 32-bit value. It has to be positive, because a column of zero or less
    // means the item is stored as is.
    entry.unpacked_column = 0x7FFFFFFF;
    items.push_back({"unpacked size beyond any budget", entry});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    // Only the width 6 and the height 3 are there; the item ends before its row table.
    entry.stored_item = Bytes{6, 0, 3, 0};
    items.push_back({"run-length head cut short", entry});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    Bytes item = RleItem(6, 3);
    // The table entry of row 2 is at byte 16. With 0xF0 as its low byte the offset is at least
    // 240, while three rows of six pixels take far less.
    item[8 + 4 * 2] = 0xF0;  // the last row starts far past the item
    entry.stored_item = item;
    items.push_back({"run-length row past the item", entry});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    // The columns say 4 rows, the head says 3.
    entry.size_column = 6u | (4u << 16);
    items.push_back({"run-length head differing from the size", entry});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    Bytes item = RleItem(6, 3);
    // 0x03E8 is 1000, so the table alone would need 4000 bytes.
    item[2] = 0xE8;  // head height 1000: a row table far longer than the item
    item[3] = 0x03;
    entry.stored_item = item;
    // The column is changed along with the head; otherwise the item would already fail as a head
    // that differs from its size, which is the case before this one.
    entry.size_column = 6u | (1000u << 16);
    items.push_back({"run-length row table longer than the item", entry});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    Bytes item = RleItem(6, 3, datakit::ByteOrder::Big);
    item[2] = 0x03;  // big-endian head height 1000: swapping the table would run past the item
    item[3] = 0xE8;
    entry.stored_item = item;
    entry.size_column = 6u | (1000u << 16);
    // The file has to be big-endian as well, or the head would be read in the wrong order and the
    // table would not be swapped.
    items.push_back({"swapped row table longer than the item", entry, datakit::ByteOrder::Big});
  }
  {
    datakit::PictureSpec entry = Rle(6, 3);
    Bytes item = RleItem(6, 3);
    // Ten bytes are the 8 before the table and half of the first row's entry. The short item is
    // then packed, so the cut shows only after unpacking.
    item.resize(10);
    entry.unpacked_item = item;
    entry.lzss = true;
    items.push_back({"packed run-length picture cut inside its table", entry});
  }
  return items;
}

void ExpectAbsentNextToAGoodOne(MMPictureHeap& heap, const datakit::PictureSpec& good);

class PictureMalformedTest : public DataDrivesTest {
 protected:
  void TearDown() override {
    // Needed when an ASSERT leaves the loop below early with its heap still registered.
    MMPictureSet::UnregisterAll();
    DataDrivesTest::TearDown();
  }
};

TEST_F(PictureMalformedTest, EachBrokenItemIsAbsent) {
  for (const BrokenItem& broken : BrokenItems()) {
    SCOPED_TRACE(broken.what);
    datakit::PictureFileLayout layout;
    layout.order = broken.order;
    datakit::PictureSpec good = Picture(5, 5);
    layout.pictures = {good, broken.entry};
    layout.palettes = {Palette(0)};
    WriteDisc("BROKEN.PIC", datakit::write_picture_file(layout));
    MMPictureHeap* heap = MMPictureHeap::Open("D:\\", "BROKEN.PIC", false);
    // The file itself must open: a broken item costs only its own picture.
    ASSERT_NE(heap, nullptr);
    ASSERT_TRUE(heap->Register());
    ExpectAbsentNextToAGoodOne(*heap, good);
    // The good neighbour was loaded too, so its memory has to be released before the byte count
    // can show that the broken item kept nothing.
    MMPictureSet::UnregisterAll();
    EXPECT_EQ(MMResourceHeap::BytesInUse(), 0u);
  }
}

// At namespace scope because the sink is a lambda without captures and could not reach a local
// variable.
std::vector<std::string> collected_lines;

// A broken item's lines go to the diagnostic sink when one is set, and to stderr otherwise.
TEST_F(PictureMalformedTest, ABrokenItemsLinesGoToTheDiagnosticSink) {
  datakit::PictureFileLayout layout;
  datakit::PictureSpec broken = Picture(4, 4);
  broken.stored_item = Bytes{};
  layout.pictures = {broken};
  layout.palettes = {Palette(0)};
  WriteDisc("BROKEN.PIC", datakit::write_picture_file(layout));
  std::unique_ptr<MMPictureHeap> heap(MMPictureHeap::Open("D:\\", "BROKEN.PIC", false));
  ASSERT_NE(heap, nullptr);

  collected_lines.clear();
  // Setting a sink returns the one before it, which is put back for the second half.
  const MMDiagnosticSink before =
      MMSetDiagnosticSink([](std::string_view line) { collected_lines.emplace_back(line); });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(heap->LockPicture(0), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // A copy, so that the last check can show the collector received nothing more after the sink was
  // taken away.
  const std::vector<std::string> lines = collected_lines;
  ASSERT_FALSE(lines.empty());

  // Without a sink the same lines reach stderr, one a line.
  MMSetDiagnosticSink(before);
  ::testing::internal::CaptureStderr();
  // The failure is not remembered: a second lock tries the item again and reports the same lines.
  EXPECT_EQ(heap->LockPicture(0), 0);
  std::string expected;
  for (const std::string& line : lines) expected += line + "\n";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
  EXPECT_EQ(collected_lines, lines);
}

void ExpectAbsentNextToAGoodOne(MMPictureHeap& heap, const datakit::PictureSpec& good) {
  const MMPicture picture(0x0001);
  MMPixelBuffer rows;
  std::span<const std::uint8_t> data;
  // Neither lock may succeed, so there is nothing to unlock afterwards.
  EXPECT_EQ(picture.LockPixels(rows) + picture.LockData(data), 0);
  EXPECT_EQ(picture.GetPixel({1, 0}), 0);
  EXPECT_EQ(MMPicture::PreloadById(0x0001), 0);
  // A fill of 0xEE makes a single pixel written by Draw visible, inside the 4 x 3 target or
  // outside it.
  Bytes screen(64 * 64, 0xEE);
  MMBlitDescriptor blit;
  blit.width = 4;
  blit.height = 3;
  blit.destination = screen.data();
  blit.destinationStride = 64;
  picture.Draw(blit);
  EXPECT_EQ(screen, Bytes(64 * 64, 0xEE));
  // The result is not checked; what counts is the state afterwards. The live handle above puts the
  // broken picture into this pass.
  MMResourceUser::LoadAllUsed();
  EXPECT_FALSE(heap.Heap().IsLoaded(1));
  EXPECT_EQ(heap.Heap().LockCount(1), 0);

  const MMPicture neighbour(0x0000);
  // The last pixel of the 5 x 5 picture, so the neighbour must have been read to its end.
  EXPECT_EQ(neighbour.GetPixel({4, 4}), PixelOf(good, 4, 4));
}

}  // namespace
