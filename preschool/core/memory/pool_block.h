// Raw blocks for the engine's containers: from a named pool when one is given, else from the system heap.
#pragma once

#include <cstddef>

#include "platform/process/pools.h"

namespace pebbrin {

// A block of `size` bytes; null when the pool cannot serve it.
void* take_block(plat::Pool* pool, std::size_t size);
// Gives back a block made by take_block with the same pool argument.
void give_block(plat::Pool* pool, void* block);

}  // namespace pebbrin
