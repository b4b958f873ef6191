/*
 * Wraps mmap and munmap for private anonymous memory, turning mmap's MAP_FAILED into nullptr and
 * accepting a null block on release.
 */
#include "platform/sdl/populated_memory.h"

#include <sys/mman.h>

namespace plat::sdl {

void* map_populated(std::size_t bytes) {
  void* block =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void unmap_populated(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, bytes);
}

}  // namespace plat::sdl
