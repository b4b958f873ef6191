/*
 * Replaces SDL's four allocation functions with ones that serve large requests from mapped pages
 * while a per-thread flag is up, and pass the rest to the functions SDL had before. A
 * mutex-guarded table of mapped blocks tells the two kinds apart when a pointer comes back. The
 * flag matters only while a block is being made; freeing consults the table alone, so it works on
 * another thread and after the scope has ended.
 */
#include "platform/sdl/sdl_memory.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/sdl/populated_memory.h"

namespace plat::sdl {
namespace {

struct Original {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
};
Original g_original;

thread_local bool t_populate = false;

// The mapped blocks SDL holds. A handful at most (a texture or two); when the table is full a block simply
// comes from the heap.
struct Block {
  void* at = nullptr;
  std::size_t bytes = 0;
};
std::mutex g_mutex;
std::array<Block, 32> g_blocks{};

void* map_block(std::size_t bytes) {
  void* at = map_populated(bytes);
  if (at == nullptr) return nullptr;
  const std::lock_guard lock(g_mutex);
  for (Block& b : g_blocks) {
    if (b.at == nullptr) {
      b = {at, bytes};
      return at;
    }
  }
  // No slot was free. The mapping goes back at once, because a block missing from the table would
  // later reach the original free.
  unmap_populated(at, bytes);
  return nullptr;
}

// The size of a mapped block, 0 when `at` came from the heap.
std::size_t mapped_size(void* at) {
  const std::lock_guard lock(g_mutex);
  for (const Block& b : g_blocks) {
    if (b.at == at) return b.bytes;
  }
  return 0;
}

bool unmap_block(void* at) {
  std::size_t bytes = 0;
  {
    const std::lock_guard lock(g_mutex);
    for (Block& b : g_blocks) {
      if (b.at == at) {
        bytes = b.bytes;
        // Emptied before the unmapping: once unmapped, the address may be given out again, and a
        // stale entry would then match a new block.
        b = {};
        break;
      }
    }
  }
  if (bytes == 0) return false;
  unmap_populated(at, bytes);
  return true;
}

bool wants_mapping(std::size_t bytes) {
  return t_populate && bytes >= kPopulatedBlockBytes;
}

void* SDLCALL sdl_malloc(std::size_t bytes) {
  if (wants_mapping(bytes)) {
    if (void* at = map_block(bytes)) return at;
  }
  return g_original.malloc(bytes);
}

void* SDLCALL sdl_calloc(std::size_t count, std::size_t size) {
  // The division guards the product from wrapping; a zero size or an overflowing product is left
  // to the original calloc.
  if (size != 0 && count <= SIZE_MAX / size && wants_mapping(count * size)) {
    if (void* at = map_block(count * size)) return at;  // mapped pages come zeroed
  }
  return g_original.calloc(count, size);
}

void* SDLCALL sdl_realloc(void* at, std::size_t bytes) {
  const std::size_t old = at != nullptr ? mapped_size(at) : 0;
  if (old == 0) return g_original.realloc(at, bytes);
  void* moved = sdl_malloc(bytes);
  if (moved == nullptr) return nullptr;  // the old block stays the caller's
  std::memcpy(moved, at, old < bytes ? old : bytes);
  unmap_block(at);
  return moved;
}

void SDLCALL sdl_free(void* at) {
  if (at == nullptr || unmap_block(at)) return;
  g_original.free(at);
}

}  // namespace

void route_sdl_memory() {
  // Runs once. A second run would save these very functions as the originals, and they would then
  // call themselves without end.
  static const bool routed = [] {
    SDL_GetMemoryFunctions(&g_original.malloc, &g_original.calloc, &g_original.realloc, &g_original.free);
    return SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free) == 0;
  }();
  (void)routed;
}

// A nested scope finds the flag already up and leaves it up when it ends.
PopulatedSdlBlocks::PopulatedSdlBlocks() : outer_(!t_populate) {
  t_populate = true;
}

PopulatedSdlBlocks::~PopulatedSdlBlocks() {
  if (outer_) t_populate = false;
}

}  // namespace plat::sdl
