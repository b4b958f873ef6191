/*
 * Takes and returns raw blocks, choosing between pool and heap by whether `pool` is null in each
 * call.
 */
#include "preschool/core/memory/pool_block.h"

#include <cstdlib>

namespace pebbrin {

void* take_block(plat::Pool* pool, std::size_t size) {
  // malloc(0) may answer null, which callers would read as failure, so the heap is asked for 1
  // byte.
  return pool != nullptr ? pool->allocate(size) : std::malloc(size == 0 ? 1 : size);
}

void give_block(plat::Pool* pool, void* block) {
  if (pool != nullptr) {
    plat::PoolSet::release(block);
  } else {
    std::free(block);
  }
}

}  // namespace pebbrin
