/*
 * Serves blocks from a replaceable allocator and, when that fails, purges through a global hook
 * and retries.
 */
#include "framework/memory/mm_safe_heap.h"

#include <cstdlib>

MMPurgeFunction MMPurgeLeastRecentlyUsedHook = nullptr;
MMHeap* MMDefaultHeap = nullptr;

// Free uses std::free, so a replacement allocator must return blocks that std::free accepts.
MMSafeHeap::MMSafeHeap(RuntimeAllocator runtime) : runtime_(runtime != nullptr ? runtime : &std::malloc) {}

void* MMSafeHeap::Allocate(std::size_t size, const MMAllocationTag&) {
  void* block = runtime_(size);
  // The hook must return 0 once it can free nothing more, because that is what ends the loop when
  // memory stays short.
  while (block == nullptr && MMPurgeLeastRecentlyUsedHook != nullptr && MMPurgeLeastRecentlyUsedHook() != 0) {
    block = runtime_(size);
  }
  return block;
}

void MMSafeHeap::Free(void* block, const MMAllocationTag&) {
  std::free(block);
}
