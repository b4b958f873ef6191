/*
 * Covers allocation from a chosen heap and the purge-and-retry loop of the safe heap. A block
 * remembers its owner, so a plain delete can return it to the right place, which CountingHeap
 * makes visible. For the safe heap, LowMemory supplies both the allocator and the purge hook, and
 * its static counters link the two: a purge makes the room that the next attempt uses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/memory/mm_heap.h"
#include "framework/memory/mm_safe_heap.h"

namespace {

// A heap that counts what passes through it.
class CountingHeap : public MMHeap {
 public:
  void* Allocate(std::size_t size, const MMAllocationTag& tag) override {
    ++allocations;
    lastSize = size;
    lastTag = tag.function;
    return std::malloc(size);
  }
  void Free(void* block, const MMAllocationTag& tag) override {
    ++frees;
    lastTag = tag.function;
    std::free(block);
  }
  int allocations = 0;
  int frees = 0;
  std::size_t lastSize = 0;
  const char* lastTag = nullptr;
};

struct Sized : MMHeapObject {
  char bytes[40];
};

TEST(TaggedAllocation, OneDeleteReturnsBlocksOfEitherHeap) {
  CountingHeap heap;
  Sized* onRuntime = new Sized;
  Sized* onHeap = new (&heap) Sized;
  // Null stands for the runtime heap. The two deletes below look alike, but only the second
  // reaches the counting heap.
  EXPECT_EQ(MMOwnerHeap(onRuntime), nullptr);
  EXPECT_EQ(MMOwnerHeap(onHeap), &heap);
  EXPECT_STREQ(heap.lastTag, "unknown_new");
  delete onRuntime;
  delete onHeap;
  EXPECT_EQ(heap.allocations, 1);
  EXPECT_EQ(heap.frees, 1);
  EXPECT_STREQ(heap.lastTag, "unknown_delete");
}

TEST(TaggedAllocation, OverrideZeroUsesTheTypeSize) {
  CountingHeap heap;
  delete new (&heap, 0) Sized;
  // An override of 0 means none, so the heap is asked for the type's size plus the block header.
  EXPECT_EQ(heap.lastSize, sizeof(Sized) + kMMBlockHeaderSize);
  Sized* big = new (&heap, 500) Sized;
  EXPECT_EQ(heap.lastSize, 500 + kMMBlockHeaderSize);
  std::memset(big, 1, 500);  // the whole override is usable
  delete big;
}

TEST(TaggedAllocation, BlocksAreAlignedForAnyType) {
  CountingHeap heap;
  void* block = MMAllocateTagged(&heap, 3);
  // The caller's pointer lies behind the header, so the header must preserve the alignment malloc
  // gives, even for a request of 3 bytes.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  MMFreeTagged(block);
  MMFreeTagged(nullptr);  // nothing happens
  EXPECT_EQ(heap.frees, 1);
}

TEST(TaggedAllocation, CopyBytesHandlesOverlapBothWays) {
  char forward[] = "abcdefgh";
  // The target overlaps the source from above. Copying front to back would read bytes already
  // overwritten and give abababah.
  MMCopyBytes(forward + 2, forward, 5);
  EXPECT_STREQ(forward, "ababcdeh");
  char backward[] = "abcdefgh";
  MMCopyBytes(backward, backward + 2, 5);
  EXPECT_STREQ(backward, "cdefgfgh");
  MMCopyBytes(nullptr, nullptr, 0);
  char filled[4] = {1, 1, 1, 1};
  MMSetBytes(filled, 7, 3);
  EXPECT_EQ(filled[2], 7);
  EXPECT_EQ(filled[3], 1);
}

// The runtime heap of these tests has room for a fixed number of blocks; each purge frees one.
struct LowMemory {
  // May start negative: at -2 it takes three purges before an attempt succeeds.
  static inline int room = 0;
  static inline int purgeable = 0;
  static inline std::vector<int> log;  // 1 = allocation attempt, 2 = purge
  static void* Allocate(std::size_t size) {
    log.push_back(1);
    if (room <= 0) return nullptr;
    --room;
    return std::malloc(size);
  }
  static int Purge() {
    log.push_back(2);
    if (purgeable == 0) return 0;
    --purgeable;
    ++room;
    return 1;
  }
};

class SafeHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is static and would keep the previous test's entries. The two counters are not reset
    // here, so each test sets its own.
    LowMemory::log.clear();
    MMPurgeLeastRecentlyUsedHook = &LowMemory::Purge;
  }
  void TearDown() override { MMPurgeLeastRecentlyUsedHook = nullptr; }
};

TEST_F(SafeHeapTest, PurgesOneItemAtATimeUntilTheAllocationSucceeds) {
  LowMemory::room = 0;
  LowMemory::purgeable = 3;
  MMSafeHeap heap(&LowMemory::Allocate);
  void* block = heap.Allocate(16, kMMNewTag);
  ASSERT_NE(block, nullptr);
  // The first attempt fails, one purge lifts room from 0 to 1, and the retry succeeds. Two
  // purgeable items are left because purging stops as soon as it has helped.
  EXPECT_EQ(LowMemory::log, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(LowMemory::purgeable, 2);
  heap.Free(block, kMMDeleteTag);
}

TEST_F(SafeHeapTest, GivesNullWhenNothingIsLeftToPurge) {
  LowMemory::room = -2;  // two purges are not enough
  LowMemory::purgeable = 2;
  MMSafeHeap heap(&LowMemory::Allocate);
  EXPECT_EQ(heap.Allocate(16, kMMNewTag), nullptr);
  // Two purges lift room from -2 to 0, which is still too little. The third purge returns 0, and
  // that ends the loop.
  EXPECT_EQ(LowMemory::log, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  Sized* object = new (&heap) Sized;
  // A failed allocation must come back as null itself, not as an address just past a header.
  EXPECT_EQ(object, nullptr);
}

}  // namespace
