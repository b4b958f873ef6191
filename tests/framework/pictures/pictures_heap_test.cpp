// Picture files read through the picture heap: every stored form in both byte orders, ids and handles, and
// the heap's loading, purging and reloading under a byte budget.
#include <gtest/gtest.h>

#include <memory>

#include "tests/framework/data/data_drives_fixture.h"
#include "datakit/picture_lzss.h"
#include "datakit/temp_dir.h"
#include "framework/pictures/picture.h"
#include "framework/pictures/picture_heap.h"
#include "framework/resources/resource_heap.h"
#include "pictures_test_files.h"

namespace {

using pictures_test::Bytes;
using pictures_test::Palette;
using pictures_test::Picture;
using pictures_test::PixelOf;

// Builds picture files with datakit, writes them to the test disc and reads them back through
// MMPictureHeap, comparing what comes out with the layout that went in. OpenRegistered is the
// usual way in: once the heap is registered, an id of the layout's file_id plus an index names a
// picture, and MMPicture handles find it that way. Handles count as uses, and those uses decide
// what LoadAllUsed loads and what may be purged. The registered sets and the byte budget are
// shared by the whole process, so TearDown resets both.
class PictureHeapTest : public DataDrivesTest {
 protected:
  void TearDown() override {
    // Heaps a test left registered have to go before the base fixture takes the drives down, and
    // before the next test registers the same ids.
    MMPictureSet::UnregisterAll();
    // The budget is static. One test lowers it to 2500 and then 1500 bytes, which would otherwise
    // carry over into later tests.
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    DataDrivesTest::TearDown();
  }

  // Opens the file as D:\PICS.PIC and registers the heap.
  MMPictureHeap* OpenRegistered(const datakit::PictureFileLayout& layout) {
    WriteDisc("PICS.PIC", datakit::write_picture_file(layout));
    MMPictureHeap* heap = MMPictureHeap::Open("D:\\", "PICS.PIC", false);
    // A null heap is returned as it is, so the caller's ASSERT_NE stops the test. ASSERT macros
    // need a void function, which is why a failed Register is only an EXPECT here.
    if (heap != nullptr) {
      EXPECT_TRUE(heap->Register());
    }
    return heap;
  }
};

// Every form of a picture, each with the pixels it must give.
std::vector<datakit::PictureSpec> EveryForm() {
  // The order matters: ExpectStridesAndPalettes reaches pictures 0, 2 and 3 of this list by fixed
  // ids. Put new forms at the end.
  std::vector<datakit::PictureSpec> pictures;
  datakit::PictureSpec plain = Picture(33, 3);  // stride 36
  pictures.push_back(plain);
  datakit::PictureSpec rle = Picture(7, 4);
  rle.run_length = true;
  pictures.push_back(rle);
  // Only short_row_table is set here, not run_length, yet the picture must still report itself as
  // compressed.
  datakit::PictureSpec short_rle = Picture(6, 3);
  short_rle.short_row_table = true;
  short_rle.transparent = true;
  short_rle.palette = 1;
  pictures.push_back(short_rle);
  // A width of 32 is already a multiple of 4, so this one's stride is 32 with no padding, against
  // 36 for the 33-wide picture.
  datakit::PictureSpec packed = Picture(32, 5);
  packed.lzss = true;
  pictures.push_back(packed);
  // Both layers at once: the run-length item is itself packed, so loading has to unpack it before
  // its rows can be read.
  datakit::PictureSpec packed_rle = Picture(40, 6);
  packed_rle.run_length = true;
  packed_rle.lzss = true;
  pictures.push_back(packed_rle);
  datakit::PictureSpec stored_plain = Picture(5, 2);
  stored_plain.unpacked_column = -7;  // <= 0: stored as is
  stored_plain.extra_flags = 0xF3;    // bits nobody reads
  pictures.push_back(stored_plain);
  return pictures;
}

void ExpectStridesAndPalettes(MMPictureHeap& heap);

TEST_F(PictureHeapTest, EveryFormGivesItsPixelsInBothByteOrders) {
  for (datakit::ByteOrder order : {datakit::ByteOrder::Little, datakit::ByteOrder::Big}) {
    datakit::PictureFileLayout layout;
    layout.file_id = 0x4000;
    layout.order = order;
    layout.pictures = EveryForm();
    layout.palettes = {Palette(0), Palette(1)};
    MMPictureHeap* heap = OpenRegistered(layout);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->GetPaletteCount(), 2);
    for (std::size_t i = 0; i < layout.pictures.size(); ++i) {
      const datakit::PictureSpec& entry = layout.pictures[i];
      // Picture i of the file answers to file_id + i, so the last of the six forms is 0x4005.
      const MMPicture picture(static_cast<std::uint16_t>(0x4000 + i));
      ASSERT_FALSE(picture.IsEmpty());
      EXPECT_EQ(picture.GetSize(),
                (MMPoint{static_cast<std::int16_t>(entry.width), static_cast<std::int16_t>(entry.height)}));
      EXPECT_EQ(picture.IsOpaque(), !entry.transparent) << i;
      // The conditional binds last, so this reads (run_length or short_row_table) ? 0 : 1. Packing
      // alone does not count as compressed: picture 3 is lzss only and must answer 1, since its
      // rows are plain once loaded.
      EXPECT_EQ(picture.IsUncompressed(), entry.run_length || entry.short_row_table ? 0 : 1) << i;
      EXPECT_EQ(picture.GetPaletteNumber(), entry.palette);
      for (int y = 0; y < entry.height; ++y) {
        for (int x = 0; x < entry.width; ++x) {
          const MMPoint p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
          // An ASSERT, so one wrong picture stops at its first bad pixel instead of reporting each
          // of them.
          ASSERT_EQ(picture.GetPixel(p), PixelOf(entry, x, y)) << "picture " << i << " at " << x << "," << y;
        }
      }
      // One column past the right edge. For the 33-wide picture x = 33 still lies inside the
      // 36-byte stride, so the limit has to be the width and not the stride.
      EXPECT_EQ(picture.GetPixel({static_cast<std::int16_t>(entry.width), 0}), 0);
      EXPECT_EQ(picture.ContainsPoint({static_cast<std::int16_t>(entry.width - 1), 0}), 1);
      EXPECT_EQ(picture.ContainsPoint({static_cast<std::int16_t>(entry.width), 0}), 0);
    }
    ExpectStridesAndPalettes(*heap);
    // The second byte order registers a new file under the same ids from 0x4000, so the first set
    // has to be gone by then.
    MMPictureSet::UnregisterAll();
  }
}

void ExpectStridesAndPalettes(MMPictureHeap& heap) {
  MMPixelBuffer rows;
  const MMPicture plain(0x4000);
  ASSERT_EQ(plain.LockPixels(rows), 1);
  EXPECT_EQ(rows.stride, 36);
  plain.Unlock();
  // Lock and unlock go through two separate temporary handles: the lock belongs to the picture in
  // the heap, not to the handle that took it.
  ASSERT_EQ(MMPicture(0x4003).LockPixels(rows), 1);
  EXPECT_EQ(rows.stride, 32);
  MMPicture(0x4003).Unlock();

  MMPalette palette;
  MMPicture(0x4002).GetPalette(palette);
  // Picture 2 names palette 1, whose entry i is {i, 1, 255 - i, 0} in the order blue, green, red,
  // flags. Entry 0x30 is therefore 48, 1, 207, 0.
  EXPECT_EQ(palette.entries[0x30], (MMPaletteEntry{0x30, 1, 255 - 0x30, 0}));
  // The variable still holds palette 1 from the call above, so a zero entry shows that a missing
  // palette clears the result rather than leaving it alone.
  heap.GetPalette(5, palette);  // a palette the file does not have
  EXPECT_EQ(palette.entries[0x30], MMPaletteEntry{});
}

TEST_F(PictureHeapTest, IdsPickTheSetAndEmptyHandlesAnswerNothing) {
  datakit::PictureFileLayout layout;
  layout.file_id = 0x4000;  // set 1
  // Each picture has its own width, 2 + index, so a size tells which one was found: index 5 is 7
  // wide.
  for (int i = 0; i < 6; ++i) layout.pictures.push_back(Picture(2 + i, 2));
  layout.palettes = {Palette(0)};
  MMPictureHeap* heap = OpenRegistered(layout);
  ASSERT_NE(heap, nullptr);

  // Held by pointer so that the test can end this use at a chosen point, before the heap is
  // deleted.
  auto five = std::make_unique<MMPicture>(0x4005);
  EXPECT_EQ(five->GetId(), 0x4005);
  EXPECT_EQ(five->GetSize().x, 7);
  EXPECT_EQ(heap->GetUseTable()->UseCount(5), 1);
  {
    // Copying a handle adds a use and destroying the copy takes it back: 1, 2, then 1 again.
    const MMPicture copy = *five;
    EXPECT_EQ(copy.GetId(), 0x4005);
    EXPECT_EQ(heap->GetUseTable()->UseCount(5), 2);
  }
  EXPECT_EQ(heap->GetUseTable()->UseCount(5), 1);
  EXPECT_EQ(MMPicture(heap, 3).GetId(), 0x4003);

  // 0xFFFF and 0x8001 belong to sets that are not registered. 0x4006 is one past the last of the
  // six pictures, and 0x7FFF lies far past it in the same set.
  for (std::uint16_t id :
       {std::uint16_t{0xFFFF}, std::uint16_t{0x8001}, std::uint16_t{0x4006}, std::uint16_t{0x7FFF}}) {
    const MMPicture empty(id);
    EXPECT_TRUE(empty.IsEmpty()) << id;
    EXPECT_EQ(empty.GetId(), -1);
    EXPECT_EQ(empty.GetSize(), MMPoint{});
    EXPECT_EQ(empty.GetPixel({0, 0}), 0);
    MMPixelBuffer rows;
    EXPECT_EQ(empty.LockPixels(rows), 0);
  }
  EXPECT_EQ(MMPicture::PreloadById(0x8001), 0);

  // The last handle goes before the heap does; the count of 0 proves that nothing refers to
  // picture 5 any more.
  five.reset();
  EXPECT_EQ(heap->GetUseTable()->UseCount(5), 0);
  heap->Unregister();
  EXPECT_EQ(MMPictureSet::FromId(0x4000), nullptr);
  EXPECT_TRUE(MMPicture(0x4001).IsEmpty());
  // Once unregistered, the heap is out of reach of TearDown's UnregisterAll, so the test deletes
  // it itself.
  delete heap;
}

TEST_F(PictureHeapTest, FilesWithoutPalettesOrWithBrokenColumnsAreRefused) {
  datakit::PictureFileLayout layout;
  layout.pictures = {Picture(4, 4)};
  layout.palettes = {Palette(0)};
  // Overrides the count in the file although a palette is supplied. The reset below goes back to
  // the real count, so that the second file is refused for its cut columns alone.
  layout.palette_count = 0;
  WriteDisc("NONE.PIC", datakit::write_picture_file(layout));
  EXPECT_EQ(MMPictureHeap::Open("D:\\", "NONE.PIC", false), nullptr);
  layout.palette_count.reset();
  layout.damage.cut_to = 32 + 40 + 5;  // ends inside the columns (72 to 84)
  WriteDisc("CUT.PIC", datakit::write_picture_file(layout));
  EXPECT_EQ(MMPictureHeap::Open("D:\\", "CUT.PIC", false), nullptr);
}

// A file whose header and columns are sound opens even when its palettes or pictures are damaged: a picture
// that would overlap the palettes or run past the end is absent on its own, and a palette cut short reads as
// zeros.
TEST_F(PictureHeapTest, DamagedPicturesAndPalettesAreMissingOnTheirOwn) {
  // The heap is not registered here: it is owned by the unique_ptr and addressed by index, so no
  // ids are involved.
  const auto expect_opens_without_picture = [&](const char* name, const datakit::PictureFileLayout& layout,
                                                std::int16_t cut_palette) {
    SCOPED_TRACE(name);
    WriteDisc(name, datakit::write_picture_file(layout));
    std::unique_ptr<MMPictureHeap> heap(MMPictureHeap::Open("D:\\", name, false));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->GetPackedSize(0), 0);
    EXPECT_EQ(heap->LockPicture(0), 0) << "the picture is absent";
    MMPalette palette;
    // A non-zero entry beforehand makes the zero afterwards proof that GetPalette wrote it.
    palette.entries[0x30] = {1, 2, 3, 4};
    heap->GetPalette(cut_palette, palette);
    EXPECT_EQ(palette.entries[0x30], MMPaletteEntry{});
  };
  datakit::PictureFileLayout layout;
  layout.pictures = {Picture(4, 4)};
  layout.palettes = {Palette(1)};
  layout.palette_count = 40;  // palettes announced but not there: the picture would overlap them
  // Palette 39 is the last of the 40 announced.
  expect_opens_without_picture("MORE.PIC", layout, 39);
  layout.palette_count.reset();
  // The palettes start at 84, so 8 bytes leave two entries of 4 bytes. Entry 0x30 would start 192
  // bytes in, well past the cut, and the picture's own data is gone too.
  layout.damage.cut_to = 84 + 8;  // ends inside the first palette
  expect_opens_without_picture("SHORT.PIC", layout, 0);
}

TEST_F(PictureHeapTest, UsedPicturesLoadPurgeAndReloadUnderTheBudget) {
  datakit::PictureFileLayout layout;
  layout.file_id = 0x0000;
  for (int i = 0; i < 4; ++i) {
    datakit::PictureSpec entry = Picture(100, 10);  // 1000 bytes in memory each
    // The first pixel marks the picture, 200 to 203, so a read that returns the wrong picture's
    // memory shows up.
    entry.pixels[0] = static_cast<std::uint8_t>(200 + i);
    // Pictures 1 and 3 are packed, so purging and reloading covers both the plain and the
    // unpacking path.
    entry.lzss = i % 2 == 1;
    layout.pictures.push_back(entry);
  }
  layout.palettes = {Palette(0)};
  MMPictureHeap* heap = OpenRegistered(layout);
  ASSERT_NE(heap, nullptr);
  // Two pictures take 2000 bytes; a third would make 3000.
  MMResourceHeap::SetByteBudget(2500);  // room for two pictures

  {
    const MMPicture first(0x0000), second(0x0001);
    // Loads the pictures that have live handles, here 0 and 1, and leaves them in memory without a
    // lock. Picture 2 has no handle and stays out.
    ASSERT_TRUE(MMResourceUser::LoadAllUsed());
    EXPECT_TRUE(heap->Heap().IsLoaded(0));
    EXPECT_TRUE(heap->Heap().IsLoaded(1));
    EXPECT_EQ(heap->Heap().LockCount(0), 0);
    EXPECT_FALSE(heap->Heap().IsLoaded(2));
  }
  // Nothing uses them any more; drawing the other two takes their room.
  EXPECT_EQ(MMPicture(0x0002).GetPixel({0, 0}), 202);
  EXPECT_EQ(MMPicture(0x0003).GetPixel({0, 0}), 203);
  EXPECT_LE(MMResourceHeap::BytesInUse(), 2500u);
  EXPECT_FALSE(heap->Heap().IsLoaded(0));
  EXPECT_FALSE(heap->Heap().IsLoaded(1));
  // A purged picture is read again when next needed.
  EXPECT_EQ(MMPicture(0x0001).GetPixel({0, 0}), 201);
  EXPECT_EQ(MMPicture(0x0001).GetPixel({5, 3}), PixelOf(layout.pictures[1], 5, 3));
  heap->Purge(1);
  EXPECT_TRUE(heap->Heap().IsPurged(1));
  // Preloading works by id without a lasting handle, and must leave no lock behind.
  EXPECT_EQ(MMPicture::PreloadById(0x0001), 1);
  EXPECT_TRUE(heap->Heap().IsLoaded(1));
  EXPECT_EQ(heap->Heap().LockCount(1), 0);

  // A scene that wants more than fits fails to load and keeps nothing locked.
  MMResourceHeap::SetByteBudget(1500);
  {
    const MMPicture a(0x0000), b(0x0002);
    EXPECT_FALSE(MMResourceUser::LoadAllUsed());
    for (std::int16_t i = 0; i < 4; ++i) EXPECT_EQ(heap->Heap().LockCount(i), 0);
  }
  // Called after a and b are gone, since a picture still in use is not one this purges.
  MMResourceUser::PurgeAllUnused();
  EXPECT_EQ(MMResourceHeap::BytesInUse(), 0u);
}

// Packed data can be larger than what it unpacks to (literal-only groups): the load pass reads it into a
// buffer sized by what is stored.
TEST_F(PictureHeapTest, PackedItemsLargerThanTheirPicturesLoadInAPass) {
  datakit::PictureFileLayout layout;
  datakit::PictureSpec entry = Picture(8, 8);
  // The item is given ready-made, so the unpacked size has to be set by hand too: 8 x 8 = 64
  // bytes.
  entry.stored_item = datakit::lzss_pack_literals(datakit::picture_item_bytes(entry, layout.order));
  entry.unpacked_column = 64;
  // Guards the test itself: with a stored item of 64 bytes or fewer, a buffer sized by the
  // unpacked picture would do and nothing would be proved.
  ASSERT_GT(entry.stored_item->size(), 64u);
  layout.pictures = {entry};
  layout.palettes = {Palette(0)};
  MMPictureHeap* heap = OpenRegistered(layout);
  ASSERT_NE(heap, nullptr);
  // The handle has to exist before the load pass, which only looks at pictures in use.
  const MMPicture picture(0x0000);
  ASSERT_TRUE(MMResourceUser::LoadAllUsed());
  EXPECT_TRUE(heap->Heap().IsLoaded(0));
  EXPECT_EQ(picture.GetPixel({7, 7}), PixelOf(entry, 7, 7));
}

}  // namespace

namespace {

// The framework's own writer lays out the same format the datakit writes.
TEST_F(PictureHeapTest, AFileWrittenByThePictureFileHasDatakitsBytes) {
  datakit::PictureFileLayout layout;
  layout.file_id = 0x4000;
  layout.pictures = {Picture(5, 2)};
  layout.palettes = {Palette(3), Palette(4)};
  const Bytes expected = datakit::write_picture_file(layout);
  const Bytes rows = datakit::picture_item_bytes(layout.pictures[0], layout.order);

  MMPictureFile file;
  ASSERT_TRUE(file.Create("C:\\", "OWN.PIC", 1, 0x4000));
  // The size column holds the width in the low 16 bits and the height in the high 16: 5 x 2 is
  // 0x00020005.
  file.SetSize(0, 5u | (2u << 16));
  file.SetPaletteCount(2);
  // Entry i is {i, 3, 255 - i, 0}, the same colours as Palette(3) in the layout; the next call
  // matches Palette(4).
  ASSERT_TRUE(file.WritePalette(0, [] {
    MMPalette palette;
    for (int i = 0; i < 256; ++i)
      palette.entries[i] = {static_cast<std::uint8_t>(i), 3, static_cast<std::uint8_t>(255 - i), 0};
    return palette;
  }()));
  ASSERT_TRUE(file.WritePalette(1, [] {
    MMPalette palette;
    for (int i = 0; i < 256; ++i)
      palette.entries[i] = {static_cast<std::uint8_t>(i), 4, static_cast<std::uint8_t>(255 - i), 0};
    return palette;
  }()));
  // The offset is taken from the stream position, so this must come after both palettes and before
  // the rows are written.
  file.SetItemOffset(0, file.Stream().Tell());
  ASSERT_TRUE(file.Stream().Write(rows.data(), static_cast<std::uint32_t>(rows.size())));
  ASSERT_TRUE(file.FinishWrite());
  // Compares the whole file, so a difference in header, columns, palettes or rows fails alike.
  EXPECT_EQ(datakit::read_file(hard_disk().path() / "OWN.PIC"), expected);
}

}  // namespace
