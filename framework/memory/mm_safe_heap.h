// The default heap: the runtime heap, made to survive low memory by giving up cached resource items.
#pragma once

#include "framework/memory/mm_heap.h"

// Unloads the least recently used purgeable resource item; non-zero when one was freed. The resource heaps
// set it; while nothing is set there is nothing to purge.
using MMPurgeFunction = int (*)();
extern MMPurgeFunction MMPurgeLeastRecentlyUsedHook;

class MMSafeHeap : public MMHeap, public MMHeapObject {
 public:
  using RuntimeAllocator = void* (*)(std::size_t);

  // `runtime` takes blocks from the runtime heap; tests pass one that can run short.
  explicit MMSafeHeap(RuntimeAllocator runtime = nullptr);

  // On failure purges one resource item at a time and tries again, until it succeeds or nothing is left to
  // purge.
  void* Allocate(std::size_t size, const MMAllocationTag& tag) override;
  void Free(void* block, const MMAllocationTag& tag) override;

 private:
  RuntimeAllocator runtime_;
};

// The application's default heap, from InitHeap to UninitHeap; null outside.
extern MMHeap* MMDefaultHeap;
