// Large blocks that come from the kernel with every page already mapped in. A block that is written in full
// right after it is made (a screen, a texture's pixels) otherwise takes one page fault per 4 KiB page on its
// first write; on a virtual machine each of those costs microseconds, so a 640 x 480 screen of 32-bit pixels
// took ~4 ms to fill where asking for all its pages at once takes a tenth of that.
#pragma once

#include <cstddef>
#include <new>

namespace plat::sdl {

// Blocks at least this large are mapped in at once; smaller ones gain nothing over the C library's.
inline constexpr std::size_t kPopulatedBlockBytes = 256 * 1024;

// A zero-filled block of `bytes`, every page present; nullptr when the system has no room.
void* map_populated(std::size_t bytes);
// Gives back a block from map_populated, of the same size.
void unmap_populated(void* block, std::size_t bytes);

// For containers holding a whole screen: large arrays come from map_populated, small ones from the heap.
template <class T>
struct PopulatedAllocator {
  using value_type = T;
  PopulatedAllocator() = default;
  template <class U>
  PopulatedAllocator(const PopulatedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kPopulatedBlockBytes) return static_cast<T*>(::operator new(bytes));
    void* block = map_populated(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kPopulatedBlockBytes)
      ::operator delete(p);
    else
      unmap_populated(p, bytes);
  }
  template <class U>
  bool operator==(const PopulatedAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace plat::sdl
