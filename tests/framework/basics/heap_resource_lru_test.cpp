/*
 * Tests which item is given up when memory runs short. Loading stamps an item from a clock the
 * tests set by hand, and a purge picks one victim among the items of all live heaps, returning the
 * bytes it freed or 0 when nothing may go. Budget and clock are static and shared by the heaps, so
 * the fixture resets both before each test.
 */
#include <gtest/gtest.h>

#include "framework/memory/mm_safe_heap.h"
#include "framework/resources/resource_heap.h"

namespace {

class HeapResourceLru : public ::testing::Test {
 protected:
  void SetUp() override {
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    MMResourceHeap::SetClock(0);
  }
  void TearDown() override { MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget); }

  // Loads the item with the given stamp.
  static void LoadAt(MMResourceHeap& heap, std::int16_t item, std::uint32_t stamp, std::size_t size = 16) {
    // The clock must be set first, because the load takes the item's stamp from it.
    MMResourceHeap::SetClock(stamp);
    ASSERT_TRUE(heap.LoadItem(item, size));
  }
};

TEST_F(HeapResourceLru, OldestFirstAndTheFirstMetAmongEquals) {
  MMResourceHeap heap("pictures", 3);
  LoadAt(heap, 0, 5);
  LoadAt(heap, 1, 3);
  LoadAt(heap, 2, 3);
  EXPECT_EQ(MMResourceHeap::PurgeLeastRecentlyUsed(), 16u);
  // Items 1 and 2 share stamp 3. Item 2 goes first, so among equals the higher index is met before
  // the lower one.
  EXPECT_TRUE(heap.IsPurged(2));
  EXPECT_TRUE(heap.IsLoaded(1));
  MMResourceHeap::PurgeLeastRecentlyUsed();
  EXPECT_TRUE(heap.IsPurged(1));
  MMResourceHeap::PurgeLeastRecentlyUsed();
  EXPECT_TRUE(heap.IsPurged(0));
  EXPECT_EQ(MMResourceHeap::PurgeLeastRecentlyUsed(), 0u);
  // Purged until loaded again.
  ASSERT_TRUE(heap.LoadItem(1, 8));
  EXPECT_FALSE(heap.IsPurged(1));
  EXPECT_TRUE(heap.IsPurged(2));
}

TEST_F(HeapResourceLru, UsedItemsGoOnlyWhenNothingElseCan) {
  MMResourceHeap older("sounds", 1);
  MMResourceHeap newer("pictures", 1);
  LoadAt(older, 0, 1);
  older.MarkUsed(0);
  LoadAt(newer, 0, 10);
  MMResourceHeap::PurgeLeastRecentlyUsed();
  // The used mark outweighs age: the sound is older, 1 against 10, yet the picture goes first. The
  // mark only delays the purge, as the second call shows.
  EXPECT_TRUE(newer.IsPurged(0));
  EXPECT_TRUE(older.IsLoaded(0));
  MMResourceHeap::PurgeLeastRecentlyUsed();
  EXPECT_TRUE(older.IsPurged(0));
}

TEST_F(HeapResourceLru, LockedValuableAndPlayingItemsStay) {
  MMResourceHeap heap("pictures", 3);
  LoadAt(heap, 0, 1);
  LoadAt(heap, 1, 2);
  LoadAt(heap, 2, 3);
  ASSERT_TRUE(heap.LockItem(0));
  heap.SetValuable(1);
  heap.SetPlaying(2, true);
  EXPECT_EQ(MMResourceHeap::PurgeLeastRecentlyUsed(), 0u);
  // Naming the item directly does not get round its lock either.
  EXPECT_EQ(heap.PurgeItem(0), 0u);
  heap.UnlockItem(0);
  heap.ClearValuable(1);
  heap.SetPlaying(2, false);
  EXPECT_EQ(MMResourceHeap::PurgeLeastRecentlyUsed(), 16u);
  EXPECT_TRUE(heap.IsPurged(1));  // item 0 was stamped again when it was unlocked
}

TEST_F(HeapResourceLru, TheBudgetMakesRoomByPurging) {
  MMResourceHeap::SetByteBudget(100);
  MMResourceHeap heap("pictures", 4);
  LoadAt(heap, 0, 1, 40);
  LoadAt(heap, 1, 2, 40);
  EXPECT_EQ(MMResourceHeap::BytesInUse(), 80u);
  // 80 + 40 would exceed the budget of 100. Purging one item of 40 leaves 40, and the new item
  // brings the total back to 80.
  ASSERT_TRUE(heap.LoadItem(2, 40));  // item 0, the oldest, makes room
  EXPECT_TRUE(heap.IsPurged(0));
  EXPECT_EQ(MMResourceHeap::BytesInUse(), 80u);
  ASSERT_TRUE(heap.LockItem(1));
  ASSERT_TRUE(heap.LockItem(2));
  EXPECT_FALSE(heap.LoadItem(3, 40));  // nothing left to purge
  EXPECT_FALSE(heap.IsLoaded(3));
  // 101 bytes exceed the whole budget, so no amount of purging could make this fit.
  EXPECT_FALSE(heap.LoadItem(3, 101));
  heap.UnlockItem(1);
  heap.UnlockItem(2);
}

TEST_F(HeapResourceLru, TheDefaultHeapPurgesWhenItRunsShort) {
  // Being static, the counter can be used in the lambda without a capture.
  static int failures_left = 0;
  MMSafeHeap safe(
      [](std::size_t size) -> void* { return failures_left-- > 0 ? nullptr : std::malloc(size); });
  MMResourceHeap heap("pictures", 2);
  LoadAt(heap, 0, 1);
  LoadAt(heap, 1, 2);
  // Exactly one allocation attempt fails. The safe heap then purges the oldest item and tries
  // again, so the second item must survive.
  failures_left = 1;
  void* block = safe.Allocate(64, kMMNewTag);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(heap.IsPurged(0));
  EXPECT_TRUE(heap.IsLoaded(1));
  safe.Free(block, kMMDeleteTag);
}

TEST_F(HeapResourceLru, StampsStayOrderedAcrossTheClockWrap) {
  MMResourceHeap heap("pictures", 3);
  LoadAt(heap, 0, 0x7FFF0000);
  LoadAt(heap, 1, 0x7FFFFFFF);
  MMResourceHeap::SetClock(0x80000000);
  ASSERT_TRUE(heap.LoadItem(2, 16));
  // 0x7FFF0000 and 0x7FFFFFFF both end up as 0x7FFF, their upper 16 bits. Their order relative to
  // each other is lost, but both stay below the stamp of the item loaded after the wrap.
  EXPECT_EQ(heap.Stamp(0), 0x7FFFu);
  EXPECT_EQ(heap.Stamp(1), 0x7FFFu);
  EXPECT_GT(heap.Stamp(2), heap.Stamp(1));
  EXPECT_EQ(MMResourceHeap::NextStamp() & 0x80000000u, 0u);
  MMResourceHeap::PurgeLeastRecentlyUsed();
  MMResourceHeap::PurgeLeastRecentlyUsed();
  EXPECT_TRUE(heap.IsLoaded(2));  // the newest stays
}

TEST_F(HeapResourceLru, ItemsOutsideTheHeapAreIgnored) {
  MMResourceHeap heap("pictures", 300);  // two pages
  EXPECT_FALSE(heap.LoadItem(300, 4));
  EXPECT_FALSE(heap.LoadItem(-1, 4));
  EXPECT_FALSE(heap.LockItem(300));
  heap.UnlockItem(-1);
  heap.MarkUsed(1000);
  // The last valid index, which lies on the second page.
  EXPECT_TRUE(heap.LoadItem(299, 4));
  EXPECT_TRUE(heap.LockItem(299));
  EXPECT_NE(heap.ItemAddress(299), nullptr);
  heap.UnlockItem(299);
  heap.UnlockItem(299);  // once too often: stays at 0
  EXPECT_EQ(heap.LockCount(299), 0);
}

}  // namespace
