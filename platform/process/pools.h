// Named memory pools: accounting groups over the system allocator. A pool grows by pages as blocks are taken
// from it, can hold memory in reserve (pre-allocation) down to which shrinking stops (the floor), and reports
// how much it holds. A cap on the bytes all pools may hold, or on one pool, lets tests provoke running out of
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class PoolSet;

// One named pool. Made and owned by a PoolSet; a handle stays valid until the set goes.
class Pool {
 public:
  struct Entry {
    std::size_t size = 0;
    bool in_use = false;
  };

  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const std::string& name() const { return name_; }
  // Blocks served from a fixed-size pool's own part have this size; 0 for a variable-size pool.
  std::size_t block_size() const { return block_size_; }
  std::size_t page_size() const { return page_size_; }
  std::size_t floor() const { return floor_; }
  // Bytes the pool holds from the system: pages in use and pages kept in reserve.
  std::size_t held_bytes() const { return held_; }
  // Bytes of the blocks handed out and not yet released.
  std::size_t used_bytes() const { return used_; }
  std::size_t block_count() const { return blocks_; }
  // False once the pool has been freed; it then serves nothing.
  bool live() const { return live_; }

  void set_page_size(std::size_t bytes);
  // Makes the pool hold at least `bytes` (rounded up to whole pages). False when a cap forbids it.
  bool pre_allocate(std::size_t bytes);
  // Shrinking never takes the pool below this many bytes held.
  void set_floor(std::size_t bytes) { floor_ = bytes; }
  // Gives back the pages not in use, down to the floor.
  void shrink();
  // Most bytes this pool may hold (nullopt: no limit of its own).
  void set_cap(std::optional<std::size_t> bytes) { cap_ = bytes; }

  // A block of `size` bytes (0 is taken as 1), zero-filled when asked; nullptr when a cap forbids it or the
  // pool was freed.
  void* allocate(std::size_t size, bool zero_fill = false);

  // Calls `visit` for each block in use, then once for the reserve (held but unused bytes) when there is any;
  // stops early when `visit` answers false.
  void walk(const std::function<bool(const Entry&)>& visit) const;
  // True when every block's guard words are intact.
  bool check() const;

 private:
  friend class PoolSet;
  struct BlockHeader;

  Pool(PoolSet& set, std::string name, std::size_t block_size);
  bool grow_to(std::size_t bytes_needed);
  std::size_t round_to_pages(std::size_t bytes) const;
  void unlink(BlockHeader* block);
  void release_all();

  PoolSet& set_;
  std::string name_;
  std::size_t block_size_ = 0;
  std::size_t page_size_ = 4096;
  std::size_t floor_ = 0;
  std::size_t held_ = 0;
  std::size_t used_ = 0;
  std::size_t blocks_ = 0;
  std::optional<std::size_t> cap_;
  BlockHeader* first_ = nullptr;
  bool live_ = true;
};

// The pools of one program run. Blocks are released with PoolSet::release, which finds the owning pool
// itself.
class PoolSet {
 public:
  PoolSet();
  ~PoolSet();
  PoolSet(const PoolSet&) = delete;
  PoolSet& operator=(const PoolSet&) = delete;

  // A variable-size pool, or a fixed-size one whose own blocks have `block_size` bytes. nullptr when a pool
  // of that name exists already.
  Pool* create(std::string_view name, std::size_t block_size = 0);
  // The pool that serves allocations without a pool (made on first use).
  Pool& default_pool();
  Pool* find(std::string_view name) const;

  // Gives every block of the pool back and makes it serve nothing more; blocks taken from it must not be
  // used.
  void free_pool(Pool* pool);
  // Releases one block to the pool it came from; nullptr is ignored.
  static void release(void* block);

  // Most bytes all pools together may hold (nullopt: no limit).
  void set_total_cap(std::optional<std::size_t> bytes) { total_cap_ = bytes; }
  std::size_t total_held() const;

 private:
  friend class Pool;
  std::vector<std::unique_ptr<Pool>> pools_;
  Pool* default_ = nullptr;
  std::optional<std::size_t> total_cap_;
};

}  // namespace plat
