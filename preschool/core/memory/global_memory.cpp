/*
 * Keeps byte blocks in a map keyed by handle, each with its own lock count. A caller allocates,
 * locks to reach the bytes, unlocks once per lock and then frees; a free while locks remain leaves
 * the block in place and hands its handle back.
 */
#include "preschool/core/memory/global_memory.h"

namespace pebbrin {

global_handle global_memory::checked_global_alloc(std::uint32_t /*flags*/, std::size_t size) {
  if (size == 0) return 0;
  if (next_ == 0) next_ = 1;  // handles wrap after four billion blocks; 0 stays "none"
  while (blocks_.contains(next_)) ++next_;
  const global_handle handle = next_++;
  // Every block starts zero-filled; callers that did not ask for it see no difference.
  blocks_[handle].bytes.assign(size, 0);
  return handle;
}

std::uint8_t* global_memory::checked_global_lock(global_handle handle) {
  const auto it = blocks_.find(handle);
  if (handle == 0 || it == blocks_.end()) return nullptr;
  ++it->second.locks;
  // The pointer holds until the block is freed: map nodes do not move, and the bytes are sized
  // once, at allocation.
  return it->second.bytes.data();
}

std::uint32_t global_memory::checked_global_unlock(global_handle handle) {
  const auto it = blocks_.find(handle);
  // An unlock at zero locks changes nothing, so the unsigned count cannot wrap below 0.
  if (handle == 0 || it == blocks_.end() || it->second.locks == 0) return 0;
  return --it->second.locks;
}

global_handle global_memory::checked_global_free(global_handle handle) {
  const auto it = blocks_.find(handle);
  if (handle == 0 || it == blocks_.end()) return 0;
  if (it->second.locks > 0) return handle;
  blocks_.erase(it);
  return 0;
}

std::size_t global_memory::size(global_handle handle) const {
  const auto it = blocks_.find(handle);
  return it == blocks_.end() ? 0 : it->second.bytes.size();
}

std::uint32_t global_memory::lock_count(global_handle handle) const {
  const auto it = blocks_.find(handle);
  return it == blocks_.end() ? 0 : it->second.locks;
}

}  // namespace pebbrin
