// The engine's nine named pools: made once at start-up, shrunk while nothing plays, freed at exit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "preschool/core/engine.h"

namespace pebbrin {

inline constexpr int kZeroFill = 1;

// Allocates `size` bytes (0 is taken as 1) from `pool`, or from the default pool when `pool` is null. On
// failure the engine's new-handler, when there is one, runs and the allocation is tried once more; then null.
void* pool_new(Engine& engine, std::size_t size, plat::Pool* pool, int flags = 0);
void* pool_new_array(Engine& engine, std::size_t size, plat::Pool* pool, int flags = 0);
// Releases a block taken by pool_new; null is ignored.
void pool_delete(void* block);

// Makes the nine pools. When one cannot be made, ends the program through out_of_memory_exit. With option M
// the reports follow, and a wait for the mouse to move only when the main window exists to move it over.
void create_pools(Engine& engine);
// Frees the pools made so far, says "Application needs more memory", releases the single-instance marker and
// ends the program with exit code 1.
[[noreturn]] void out_of_memory_exit(Engine& engine);
void shrink_pools(Engine& engine);
// Shrinks the pools, then compacts the system's memory unless `min_free` is -1 and option G is on. Answers 0.
std::int32_t compact_memory(Engine& engine, std::int32_t min_free);
void free_pools(Engine& engine);
// Sum of the sizes of the blocks in use in `pool`.
std::uint32_t pool_bytes_in_use(const plat::Pool* pool);

// The two rows of the pool report: the report number and the sizes of MISC GLOB DIBC HAND GROU CELL, then
// STRM ANIML ACOM and the default pool.
std::array<std::string, 2> pool_report_rows(Engine& engine);
// With option Y, draws the pool report at (5, 5) and (5, 20) and counts it.
void report_pool_sizes(Engine& engine);

}  // namespace pebbrin
