/*
 * Allocation and freeing share one layout: the owner pointer sits at the start of the block and
 * the object follows kMMBlockHeaderSize bytes later. The byte helpers at the end are independent
 * of it.
 */
#include "framework/memory/mm_heap.h"

#include <cstdlib>
#include <cstring>

namespace {

MMHeap** OwnerSlot(void* block) {
  return static_cast<MMHeap**>(block);
}

}  // namespace

void* MMAllocateTagged(MMHeap* heap, std::size_t size, const MMAllocationTag& tag) {
  // Without this the sum could wrap: with a 16-byte header, a size of SIZE_MAX would ask for only
  // 15 bytes.
  if (size > SIZE_MAX - kMMBlockHeaderSize) return nullptr;
  const std::size_t total = size + kMMBlockHeaderSize;
  void* block = heap != nullptr ? heap->Allocate(total, tag) : std::malloc(total);
  if (block == nullptr) return nullptr;
  *OwnerSlot(block) = heap;
  return static_cast<std::byte*>(block) + kMMBlockHeaderSize;
}

void MMFreeTagged(void* object) {
  if (object == nullptr) return;
  void* block = static_cast<std::byte*>(object) - kMMBlockHeaderSize;
  MMHeap* owner = *OwnerSlot(block);
  if (owner != nullptr) {
    // The heap must get back the address it handed out, which is the header's and not the
    // object's.
    owner->Free(block, kMMDeleteTag);
  } else {
    std::free(block);
  }
}

// Unlike MMFreeTagged this has no null test, so it needs a real object from MMAllocateTagged.
MMHeap* MMOwnerHeap(const void* object) {
  const void* block = static_cast<const std::byte*>(object) - kMMBlockHeaderSize;
  return *static_cast<MMHeap* const*>(block);
}

void MMCopyBytes(void* destination, const void* source, std::size_t n) {
  // The length test allows null pointers with a length of 0, which memmove itself does not permit.
  if (n != 0) std::memmove(destination, source, n);
}

void MMSetBytes(void* destination, std::uint8_t value, std::size_t n) {
  if (n != 0) std::memset(destination, value, n);
}
