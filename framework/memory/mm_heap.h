// Tagged allocation: every block remembers, in a header in front of it, the heap it came from, so one delete
// returns any block to its own heap.
#pragma once

#include <cstddef>
#include <cstdint>

struct MMAllocationTag {
  const char* file;
  const char* function;
  std::int32_t line;
};

// The tags the allocation operators pass; a diagnosing heap could name the caller from them.
inline constexpr MMAllocationTag kMMNewTag{"at", "unknown_new", 0};
inline constexpr MMAllocationTag kMMDeleteTag{"at", "unknown_delete", 0};

class MMHeap {
 public:
  virtual ~MMHeap() = default;
  // A block of at least `size` bytes, or null.
  virtual void* Allocate(std::size_t size, const MMAllocationTag& tag) = 0;
  virtual void Free(void* block, const MMAllocationTag& tag) = 0;
};

// The owner header in front of each block. It is as large as the strictest alignment, so the object behind it
// is aligned like any runtime allocation.
inline constexpr std::size_t kMMBlockHeaderSize = alignof(std::max_align_t);

// Asks `heap` (the runtime heap when null) for size bytes plus the header; writes the owner and returns the
// address after it, or null.
void* MMAllocateTagged(MMHeap* heap, std::size_t size, const MMAllocationTag& tag = kMMNewTag);
// Gives a block made by MMAllocateTagged back to its owner heap; null does nothing.
void MMFreeTagged(void* object);
// The heap a block came from (null = the runtime heap).
MMHeap* MMOwnerHeap(const void* object);

// Base of every framework object that is allocated on a heap: `new (heap) T(...)`, `new (heap, bytes) T(...)`
// for variable-length objects, or plain `new T` for the runtime heap; `delete` finds the owner by itself.
struct MMHeapObject {
  static void* operator new(std::size_t size) noexcept { return MMAllocateTagged(nullptr, size); }
  static void* operator new(std::size_t size, MMHeap* heap, std::size_t sizeOverride = 0) noexcept {
    return MMAllocateTagged(heap, sizeOverride != 0 ? sizeOverride : size);
  }
  static void* operator new[](std::size_t size) noexcept { return MMAllocateTagged(nullptr, size); }
  static void* operator new[](std::size_t size, MMHeap* heap, std::size_t sizeOverride = 0) noexcept {
    return MMAllocateTagged(heap, sizeOverride != 0 ? sizeOverride : size);
  }
  static void operator delete(void* object) { MMFreeTagged(object); }
  static void operator delete[](void* object) { MMFreeTagged(object); }
  // Used only when a constructor throws.
  static void operator delete(void* object, MMHeap*, std::size_t) { MMFreeTagged(object); }
  static void operator delete[](void* object, MMHeap*, std::size_t) { MMFreeTagged(object); }
};

// Raw buffers on a heap; free them with MMFreeTagged.
template <typename T>
T* MMAllocateArray(MMHeap* heap, std::size_t count) {
  return static_cast<T*>(MMAllocateTagged(heap, count * sizeof(T)));
}

// Copies n bytes; overlapping ranges are fine.
void MMCopyBytes(void* destination, const void* source, std::size_t n);
void MMSetBytes(void* destination, std::uint8_t value, std::size_t n);
