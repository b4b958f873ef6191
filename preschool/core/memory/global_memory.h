// Movable memory blocks named by handles, as the container and stream code hand them around: a block is
// locked to reach its bytes and may only be freed once no lock is left. Each call with a zero size or a null
// handle does nothing and answers 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace pebbrin {

using global_handle = std::uint32_t;  // 0: none

inline constexpr std::uint32_t kGlobalZeroInit = 0x0040;

class global_memory {
 public:
  // A new block (zero-filled with kGlobalZeroInit, else of unspecified content); 0 for a size of 0.
  global_handle checked_global_alloc(std::uint32_t flags, std::size_t size);
  // The block's bytes, its lock count raised; null for an unknown handle.
  std::uint8_t* checked_global_lock(global_handle handle);
  // Lowers the lock count; answers the count left (0 for an unknown handle).
  std::uint32_t checked_global_unlock(global_handle handle);
  // Frees the block; answers 0 when it is gone, the handle when it is still locked (and so kept).
  global_handle checked_global_free(global_handle handle);

  std::size_t size(global_handle handle) const;
  std::uint32_t lock_count(global_handle handle) const;
  std::size_t blocks() const { return blocks_.size(); }

 private:
  struct Block {
    std::vector<std::uint8_t> bytes;
    std::uint32_t locks = 0;
  };
  std::map<global_handle, Block> blocks_;
  global_handle next_ = 1;
};

}  // namespace pebbrin
