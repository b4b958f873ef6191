// The bitmap picture heap: pictures made from pixel buffers into slots, the slot rules, how a picture is
// stored, and the swap file that lets purged slots come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "tests/framework/data/data_drives_fixture.h"
#include "framework/pictures/bitmap_picture_heap.h"
#include "framework/resources/resource_heap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Rows are packed without padding, so the stride equals the width. Buffer() points into pixels
// instead of copying them, so the Image must outlive every use of the buffer.
struct Image {
  int width = 0;
  int height = 0;
  Bytes pixels;
  MMPixelBuffer Buffer() {
    return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), pixels.data(), width};
  }
};

Image Uniform(int width, int height, std::uint8_t value) {
  return {width, height, Bytes(static_cast<std::size_t>(width * height), value)};
}

// The generator's sequence is fixed by its seed, so a given seed gives the same pixels on every
// run. Such pixels hold hardly any runs, which leaves run-length coding nothing to gain.
Image Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Image image{width, height, Bytes(static_cast<std::size_t>(width * height))};
  for (std::uint8_t& p : image.pixels) p = static_cast<std::uint8_t>(random());
  return image;
}

MMPalette Grey() {
  MMPalette palette;
  for (int i = 0; i < 256; ++i) {
    palette.entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                          static_cast<std::uint8_t>(i), 0};
  }
  return palette;
}

// Reads back through GetPixel, so it checks the decoded picture whatever its stored form. A failed
// ASSERT leaves only this helper; the calling test carries on.
void ExpectPixels(const MMPicture& picture, const Image& image) {
  ASSERT_FALSE(picture.IsEmpty());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(picture.GetPixel({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}),
                image.pixels[static_cast<std::size_t>(y * image.width + x)])
          << x << "," << y;
    }
  }
}

class BitmapHeapTest : public DataDrivesTest {
 protected:
  // The byte budget is static and outlives each heap, so a test that shrinks it would starve the
  // tests after it if it were not put back here.
  void TearDown() override {
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    DataDrivesTest::TearDown();
  }
};

TEST_F(BitmapHeapTest, StoresPlainOrCodedAsAskedAndGivesThePixelsBack) {
  MMBitmapPictureHeap heap(4, 0xC000, Grey());
  ASSERT_TRUE(heap.Register());
  Image noise = Noise(33, 10, 5);
  Image flat = Uniform(33, 10, 9);
  // Index 40 is row 1, column 7 (33 + 7). It is the one 0 among the nines, and the drawing checks
  // below look at exactly this pixel.
  flat.pixels[40] = 0;

  {
    const MMPicture plain = heap.AddPicture(0, noise.Buffer(), false, MMBitmapPictureHeap::kStorePlain);
    EXPECT_EQ(plain.GetId(), static_cast<std::int16_t>(0xC000));
    EXPECT_EQ(heap.GetSlot(0)->storedSize, 360);  // 10 rows of 36
    EXPECT_EQ(plain.IsUncompressed(), 1);
    ExpectPixels(plain, noise);
    // Coding noise would not save anything: stored plain.
    const MMPicture smaller = heap.AddPicture(1, noise.Buffer(), false, MMBitmapPictureHeap::kStoreSmaller);
    EXPECT_EQ(smaller.IsUncompressed(), 1);
    EXPECT_EQ(heap.GetSlot(1)->storedSize, 360);
    const MMPicture coded = heap.AddPicture(2, flat.Buffer(), false, MMBitmapPictureHeap::kStoreSmaller);
    EXPECT_EQ(coded.IsUncompressed(), 0);
    // Plain storage takes 360 bytes, so 359 is the largest size at which coding still saves
    // something.
    EXPECT_LE(heap.GetSlot(2)->storedSize, 359);
    ExpectPixels(coded, flat);
    const MMPicture transparent =
        heap.AddPicture(3, flat.Buffer(), true, MMBitmapPictureHeap::kStoreRunLength);
    EXPECT_EQ(heap.GetSlot(3)->flags, 3);
    EXPECT_FALSE(transparent.IsOpaque());
    EXPECT_EQ(transparent.IsUncompressed(), 0);
    ExpectPixels(transparent, flat);

    // The transparent picture leaves what is under its 0; the others draw it.
    Bytes screen(33 * 10, 0xEE);
    // The screen is filled with 0xEE, a value the picture does not hold, so an untouched pixel can
    // be told from a drawn one.
    MMBlitDescriptor blit;
    blit.width = 33;
    blit.height = 10;
    blit.destination = screen.data();
    blit.destinationStride = 33;
    transparent.Draw(blit);
    EXPECT_EQ(screen[40], 0xEE);
    EXPECT_EQ(screen[41], 9);
    screen.assign(screen.size(), 0xEE);
    coded.Draw(blit);
    EXPECT_EQ(screen[41], 9);

    // Four pictures were added, yet they share the one palette given to the heap, under number 0.
    EXPECT_EQ(heap.GetPaletteCount(), 1);
    EXPECT_EQ(transparent.GetPaletteNumber(), 0);
    MMPalette palette;
    transparent.GetPalette(palette);
    EXPECT_EQ(MMPalette::Equals(palette, Grey()), 1);
  }
  heap.Unregister();
}

TEST_F(BitmapHeapTest, SlotRules) {
  MMBitmapPictureHeap heap(2, 0xC000, Grey());
  ASSERT_TRUE(heap.Register());
  Image a = Uniform(8, 2, 1), b = Uniform(8, 2, 2);
  EXPECT_EQ(heap.FindFreeSlot(), 0);
  // Held by pointer so that the test can drop this handle at a chosen moment while the heap lives
  // on.
  auto first = std::make_unique<MMPicture>(heap.AddPicture(0, a.Buffer(), false, 0));
  EXPECT_EQ(heap.GetSlot(0)->useCount, 2);  // the heap's hold and the handle
  EXPECT_EQ(heap.FindFreeSlot(), 1);
  const MMPicture second = heap.AddPicture(1, b.Buffer(), false, 0);
  // Every slot in use: no slot is offered, and a used slot is never taken.
  EXPECT_EQ(heap.FindFreeSlot(), -1);
  EXPECT_TRUE(heap.AddPicture(0, b.Buffer(), false, 0).IsEmpty());
  // A heap of two slots has only 0 and 1, so index 2 is refused as well.
  EXPECT_TRUE(heap.AddPicture(2, b.Buffer(), false, 0).IsEmpty());
  ExpectPixels(*first, a);

  {
    const MMPicture copy = *first;
    // The slot counts the heap's hold plus two handles, while the handle table counts the two
    // handles alone.
    EXPECT_EQ(heap.GetSlot(0)->useCount, 3);
    EXPECT_EQ(heap.GetHandleTable()->UseCount(0), 2);
  }
  // Ids start at 0xC000, so this one names slot 0. The temporary handle is gone at the end of the
  // statement, which leaves first as the last handle.
  EXPECT_EQ(MMPicture(0xC000).GetPixel({0, 0}), 1);
  first.reset();
  // The count falls from 2 to 0, not to 1: when the last handle goes, the heap's own hold goes
  // with it and the slot is free again.
  EXPECT_EQ(heap.GetSlot(0)->useCount, 0);
  EXPECT_FALSE(heap.Heap().IsLoaded(0));
  EXPECT_EQ(heap.FindFreeSlot(), 0);
  EXPECT_TRUE(MMPicture(0xC000).IsEmpty() || MMPicture(0xC000).GetPixel({0, 0}) == 0);
  heap.Unregister();
}

TEST_F(BitmapHeapTest, WithoutASwapFilePicturesAreNeverPurged) {
  // Each picture has 16 * 8 = 128 bytes of pixels: two take 256 and fit, a third would need 384.
  MMResourceHeap::SetByteBudget(300);
  MMBitmapPictureHeap heap(3, 0xC000, Grey());
  ASSERT_TRUE(heap.Register());
  Image a = Uniform(16, 8, 1), b = Uniform(16, 8, 2);
  const MMPicture first = heap.AddPicture(0, a.Buffer(), false, 0);
  const MMPicture second = heap.AddPicture(1, b.Buffer(), false, 0);
  // No room for a third: the first two cannot be given up.
  EXPECT_TRUE(heap.AddPicture(2, a.Buffer(), false, 0).IsEmpty());
  ExpectPixels(first, a);
  ExpectPixels(second, b);
  heap.Unregister();
}

TEST_F(BitmapHeapTest, SwapSpaceGoesToTheFirstGap) {
  MMBitmapPictureHeap heap(4, 0xC000, Grey(), "C:\\", "PAINT.SWP");
  ASSERT_TRUE(heap.Register());
  // One-row pictures whose widths are multiples of 4 need no row padding, so each takes as many
  // bytes as its width and the offsets below can be added up by hand.
  Image hundred = Noise(100, 1, 1), fiftyTwo = Noise(52, 1, 2), sixty = Noise(60, 1, 3),
        eighty = Noise(80, 1, 4);
  auto first = std::make_unique<MMPicture>(heap.AddPicture(0, hundred.Buffer(), false, 0));
  const MMPicture second = heap.AddPicture(1, fiftyTwo.Buffer(), false, 0);
  EXPECT_EQ(heap.GetSlot(0)->swapOffset, 0);
  EXPECT_EQ(heap.GetSlot(1)->swapOffset, 100);
  first.reset();
  const MMPicture third = heap.AddPicture(0, sixty.Buffer(), false, 0);
  // The 60 bytes of third went into the freed 0 to 99, leaving a gap of 40. These 80 do not fit
  // there, so they go behind second, at 100 + 52 = 152.
  const MMPicture fourth = heap.AddPicture(2, eighty.Buffer(), false, 0);
  EXPECT_EQ(heap.GetSlot(0)->swapOffset, 0);
  EXPECT_EQ(heap.GetSlot(2)->swapOffset, 152);
  heap.Unregister();
}

TEST_F(BitmapHeapTest, PurgedSlotsComeBackFromTheSwapFileAndAFailedReadFailsTheLock) {
  // One picture of 128 bytes fits and two do not, so each load pushes the other picture out.
  MMResourceHeap::SetByteBudget(200);
  auto heap = std::make_unique<MMBitmapPictureHeap>(3, 0xC000, Grey(), "C:\\", "PAINT.SWP");
  ASSERT_TRUE(heap->Register());
  Image a = Noise(16, 8, 1), b = Noise(16, 8, 2);
  {
    const MMPicture first = heap->AddPicture(0, a.Buffer(), false, 0);
    const MMPicture second = heap->AddPicture(1, b.Buffer(), false, 0);
    // Room for one: making the second purged the first.
    EXPECT_TRUE(heap->Heap().IsPurged(0));
    // Reading first brings it back from the swap file and purges second. Reading second below
    // reverses that, so first is purged again when the file is emptied.
    ExpectPixels(first, a);
    EXPECT_TRUE(heap->Heap().IsPurged(1));
    ExpectPixels(second, b);

    // The swap file loses its contents: the purged picture cannot come back and is not drawn.
    std::filesystem::path swap;
    // The swap file is the only entry expected on the hard disk, so the loop simply keeps the last
    // path it sees.
    for (const auto& entry : std::filesystem::directory_iterator(hard_disk().path())) swap = entry.path();
    ASSERT_FALSE(swap.empty());
    std::filesystem::resize_file(swap, 0);
    EXPECT_TRUE(heap->Heap().IsPurged(0));
    MMPixelBuffer rows;
    // The lock has to reload the slot from a file that is now empty. It reports 0, the slot stays
    // unloaded, and GetPixel answers 0.
    EXPECT_EQ(first.LockPixels(rows), 0);
    EXPECT_FALSE(heap->Heap().IsLoaded(0));
    EXPECT_EQ(first.GetPixel({3, 3}), 0);
  }
  heap->Unregister();
  // Both handles ended with the block above, so none is left when the heap is destroyed.
  // Destroying it here, before the test ends, lets the next line look at the folder afterwards.
  heap.reset();
  EXPECT_TRUE(std::filesystem::is_empty(hard_disk().path()));  // the swap file goes with the heap
}

}  // namespace
