/*
 * Builds the engine's named pools from one layout table, allocates from them, and shrinks, reports
 * and frees them. create_pools fills engine.pools in table order, which lets a PoolId index both
 * the table and that array. If a pool cannot be made or pre-allocated, control goes to
 * out_of_memory_exit, which frees the pools and leaves by throwing ProgramExit.
 */
#include "preschool/core/memory/pools.h"

#include <cstdio>

#include "preschool/core/messages.h"
#include "preschool/core/mouse_wait.h"
#include "preschool/core/program_exit.h"

namespace pebbrin {

namespace {

struct PoolLayout {
  const char* name;
  std::size_t block_size;  // 0: variable size
  std::size_t reserve;     // pre-allocation and floor
  std::size_t page_size;
};

// In creation order; PoolId follows it. The fixed-size pools reserve the size of the record each holds.
constexpr std::array<PoolLayout, kPoolCount> kPoolLayouts{{
    {"MISC", 0, 0, 4096},
    {"GLOB", 0, 0, 4096},
    {"DIBC", 0, 32768, 32768},
    {"HAND", 0, 0, 8192},
    {"STRM", 16, 16, 8192},
    {"GROU", 16, 20, 8192},
    {"CELL", 16, 28, 8192},
    {"ANIML", 16, 146, 8192},
    {"ACOM", 16, 14, 8192},
}};

// `handle` is a reference to the slot in engine.pools, so clearing it leaves no stale pointer
// behind for later lookups.
void free_pool(Engine& engine, PoolId id) {
  plat::Pool*& handle = engine.pools[static_cast<int>(id)];
  engine.pool_set.free_pool(handle);
  handle = nullptr;
}

// One report entry: label MISC with 4096 held bytes gives "MISC:4096. ", and a null pool shows 0.
std::string piece(const char* label, const plat::Pool* pool) {
  char text[48];
  std::snprintf(text, sizeof text, "%s:%ld. ", label,
                pool != nullptr ? static_cast<long>(pool->held_bytes()) : 0L);
  return text;
}

}  // namespace

void* pool_new(Engine& engine, std::size_t size, plat::Pool* pool, int flags) {
  plat::Pool& from = pool != nullptr ? *pool : engine.pool_set.default_pool();
  const bool zero = (flags & kZeroFill) != 0;
  void* block = from.allocate(size, zero);
  // The handler runs at most once per call, so one that frees nothing cannot keep the allocation
  // looping.
  if (block == nullptr && engine.new_handler) {
    engine.new_handler();
    block = from.allocate(size, zero);
  }
  return block;
}

void* pool_new_array(Engine& engine, std::size_t size, plat::Pool* pool, int flags) {
  return pool_new(engine, size, pool, flags);
}

void pool_delete(void* block) {
  plat::PoolSet::release(block);
}

void create_pools(Engine& engine) {
  compact_memory(engine, -1);
  for (int i = 0; i < kPoolCount; ++i) {
    const PoolLayout& layout = kPoolLayouts[static_cast<std::size_t>(i)];
    plat::Pool* pool = engine.pool_set.create(layout.name, layout.block_size);
    if (pool == nullptr) out_of_memory_exit(engine);
    // Stored before the reserve is requested, so that when pre_allocate fails, free_pools finds
    // this pool in its slot too.
    engine.pools[static_cast<std::size_t>(i)] = pool;
    pool->set_page_size(layout.page_size);
    if (!pool->pre_allocate(layout.reserve)) out_of_memory_exit(engine);
    pool->set_floor(layout.reserve);
  }
  // Option M alone still runs the status hook and the wait; report_pool_sizes draws nothing unless
  // option Y is on as well.
  if (engine.options.on('M')) {
    report_pool_sizes(engine);
    if (engine.hooks.memory_status_text) engine.hooks.memory_status_text();
    // Before the window exists there is nothing to move the mouse over and nothing shows: the start goes on,
    // and the window draws the memory lines again as it ticks.
    if (engine.main_window != nullptr) wait_for_mouse_move(engine);
  }
}

void out_of_memory_exit(Engine& engine) {
  // The pools go first, so the named slots are already null while the message box is open.
  free_pools(engine);
  show_message(engine, "Application needs more memory", true);
  if (engine.hooks.release_single_instance) engine.hooks.release_single_instance();
  // Nothing after the throw runs, so the box and the single-instance release have to come before
  // it.
  throw ProgramExit{1};
}

void shrink_pools(Engine& engine) {
  for (PoolId id : {PoolId::MISC, PoolId::GLOB, PoolId::DIBC, PoolId::GROU, PoolId::CELL, PoolId::STRM,
                    PoolId::HAND, PoolId::ANIML, PoolId::ACOM}) {
    // Empty slots are skipped, which lets this run before the pools are made or after free_pools.
    if (plat::Pool* pool = engine.pool(id)) pool->shrink();
  }
  engine.pool_set.default_pool().shrink();
}

std::int32_t compact_memory(Engine& engine, std::int32_t min_free) {
  shrink_pools(engine);
  // Both conditions are needed to skip the count: -1 without option G is counted, and so is any
  // other `min_free` with G on.
  if (min_free == -1 && engine.options.on('G')) return 0;
  // There is no movable system memory to compact here; the request is only counted.
  ++engine.global_compactions;
  return 0;
}

void free_pools(Engine& engine) {
  for (PoolId id : {PoolId::MISC, PoolId::GLOB, PoolId::DIBC, PoolId::GROU, PoolId::CELL, PoolId::STRM,
                    PoolId::HAND, PoolId::ANIML, PoolId::ACOM}) {
    free_pool(engine, id);
  }
}

std::uint32_t pool_bytes_in_use(const plat::Pool* pool) {
  if (pool == nullptr) return 0;
  std::uint32_t sum = 0;
  pool->walk([&](const plat::Pool::Entry& entry) {
    // Free entries add nothing: sizes 32 in use, 16 free and 64 in use sum to 96.
    if (entry.in_use) sum += static_cast<std::uint32_t>(entry.size);
    return true;
  });
  return sum;
}

// Reads the report counter without advancing it, so repeated calls show the same number. With the
// counter at 3 the first row begins "3:MISC:".
std::array<std::string, 2> pool_report_rows(Engine& engine) {
  char counter[24];
  std::snprintf(counter, sizeof counter, "%ld:", static_cast<long>(engine.report_counter));
  std::string first = counter;
  for (PoolId id : {PoolId::MISC, PoolId::GLOB, PoolId::DIBC, PoolId::HAND, PoolId::GROU, PoolId::CELL}) {
    first += piece(kPoolLayouts[static_cast<std::size_t>(id)].name, engine.pool(id));
  }
  std::string second;
  for (PoolId id : {PoolId::STRM, PoolId::ANIML, PoolId::ACOM}) {
    second += piece(kPoolLayouts[static_cast<std::size_t>(id)].name, engine.pool(id));
  }
  second += piece("DFLT", &engine.pool_set.default_pool());
  return {first, second};
}

void report_pool_sizes(Engine& engine) {
  if (!engine.options.on('Y')) return;
  const auto rows = pool_report_rows(engine);
  if (engine.hooks.screen_text) {
    engine.hooks.screen_text(5, 5, rows[0]);
    engine.hooks.screen_text(5, 20, rows[1]);
  }
  // Advances for each report made under option Y, even when no screen_text hook is there to draw
  // it.
  ++engine.report_counter;
}

}  // namespace pebbrin
