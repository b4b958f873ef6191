/*
 * Hands out blocks and keeps accounts of them per pool: bytes in use, and bytes held in whole
 * pages, which a pool's cap and the set's total cap limit. The held figure is bookkeeping alone,
 * since each block is a malloc of its own, with a header before it and a guard after it. The
 * header names the owning pool, so a set can release a block from its pointer, and links the
 * pool's blocks for walking, checking and freeing. Nothing here locks, so calls on one set must
 * not overlap.
 */
#include "platform/process/pools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace plat {

namespace {
constexpr std::uint32_t kLiveMagic = 0x504F4F4Cu;  // "POOL"
constexpr std::uint32_t kDeadMagic = 0xDEADB10Cu;
constexpr std::uint64_t kTailGuard = 0xA5A5C3C3F00F5AA5ull;
}  // namespace

// Sits before every block handed out; the tail guard follows the block's bytes.
struct alignas(16) Pool::BlockHeader {
  std::uint32_t magic;
  std::size_t size;
  Pool* pool;
  BlockHeader* prev;
  BlockHeader* next;

  // The header's size is a multiple of its alignment, 16, so the payload is as well aligned as the
  // header.
  std::uint8_t* payload() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* payload() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  bool tail_intact() const {
    std::uint64_t tail;
    // Copied out because the guard follows the payload directly and may sit at an unaligned
    // address.
    std::memcpy(&tail, payload() + size, sizeof tail);
    return tail == kTailGuard;
  }
};

Pool::Pool(PoolSet& set, std::string name, std::size_t block_size)
    : set_(set), name_(std::move(name)), block_size_(block_size) {}

Pool::~Pool() {
  release_all();
}

void Pool::set_page_size(std::size_t bytes) {
  // At least 1, as round_to_pages divides by it.
  page_size_ = std::max<std::size_t>(bytes, 1);
}

std::size_t Pool::round_to_pages(std::size_t bytes) const {
  return (bytes + page_size_ - 1) / page_size_ * page_size_;
}

bool Pool::grow_to(std::size_t bytes_needed) {
  if (bytes_needed <= held_) return true;
  const std::size_t new_held = round_to_pages(bytes_needed);
  if (cap_ && new_held > *cap_) return false;
  // The set's total already counts this pool's old figure, so that is swapped for the new one:
  // total 12288, held 4096 and new 8192 make 16384 to compare with the cap.
  if (set_.total_cap_ && set_.total_held() - held_ + new_held > *set_.total_cap_) return false;
  held_ = new_held;
  return true;
}

bool Pool::pre_allocate(std::size_t bytes) {
  return live_ && grow_to(bytes);
}

void Pool::shrink() {
  const std::size_t kept = std::min(held_, round_to_pages(floor_));
  // With pages of 4096, 20480 held, 5000 used and a floor of 10000, the floor rounds to 12288 and
  // the use to 8192, so 12288 stays held.
  held_ = std::max(round_to_pages(used_), kept);
}

void* Pool::allocate(std::size_t size, bool zero_fill) {
  if (!live_) return nullptr;
  if (size == 0) size = 1;
  if (size > SIZE_MAX / 2 || !grow_to(used_ + size)) return nullptr;
  void* raw = std::malloc(sizeof(BlockHeader) + size + sizeof kTailGuard);
  if (raw == nullptr) return nullptr;
  auto* block = new (raw) BlockHeader{kLiveMagic, size, this, nullptr, first_};
  if (first_ != nullptr) first_->prev = block;
  first_ = block;
  std::memcpy(block->payload() + size, &kTailGuard, sizeof kTailGuard);
  if (zero_fill) std::memset(block->payload(), 0, size);
  used_ += size;
  ++blocks_;
  return block->payload();
}

void Pool::unlink(BlockHeader* block) {
  if (block->prev != nullptr) block->prev->next = block->next;
  if (block->next != nullptr) block->next->prev = block->prev;
  if (first_ == block) first_ = block->next;
  // held_ keeps its figure, so later blocks can reuse the room until shrink lowers it.
  used_ -= block->size;
  --blocks_;
}

void Pool::release_all() {
  for (BlockHeader* block = first_; block != nullptr;) {
    BlockHeader* next = block->next;
    block->magic = kDeadMagic;
    std::free(block);
    block = next;
  }
  first_ = nullptr;
  used_ = 0;
  blocks_ = 0;
  held_ = 0;
}

void Pool::walk(const std::function<bool(const Entry&)>& visit) const {
  for (const BlockHeader* block = first_; block != nullptr; block = block->next) {
    if (!visit(Entry{block->size, true})) return;
  }
  if (held_ > used_) visit(Entry{held_ - used_, false});
}

bool Pool::check() const {
  std::size_t counted = 0;
  for (const BlockHeader* block = first_; block != nullptr; block = block->next) {
    // The magic is tested first, since the size that locates the tail guard means nothing in a
    // damaged header.
    if (block->magic != kLiveMagic || block->pool != this || !block->tail_intact()) return false;
    ++counted;
  }
  return counted == blocks_;
}

PoolSet::PoolSet() = default;
PoolSet::~PoolSet() = default;

Pool* PoolSet::create(std::string_view name, std::size_t block_size) {
  if (find(name) != nullptr) return nullptr;
  pools_.push_back(std::unique_ptr<Pool>(new Pool(*this, std::string(name), block_size)));
  return pools_.back().get();
}

Pool& PoolSet::default_pool() {
  if (default_ == nullptr) default_ = create("DFLT");
  return *default_;
}

Pool* PoolSet::find(std::string_view name) const {
  for (const auto& pool : pools_) {
    if (pool->name() == name) return pool.get();
  }
  return nullptr;
}

void PoolSet::free_pool(Pool* pool) {
  if (pool == nullptr) return;
  pool->release_all();
  // The pool object stays in the set: pointers to it remain valid, its name stays taken, and
  // allocations from it return nullptr.
  pool->live_ = false;
}

void PoolSet::release(void* block) {
  if (block == nullptr) return;
  auto* header = static_cast<Pool::BlockHeader*>(block) - 1;
  if (header->magic != kLiveMagic) std::abort();  // a double release or a foreign pointer: stop before harm
  // Unlinking reads the header's links and size, so it has to come before the free.
  header->pool->unlink(header);
  header->magic = kDeadMagic;
  std::free(header);
}

std::size_t PoolSet::total_held() const {
  std::size_t total = 0;
  for (const auto& pool : pools_) total += pool->held_bytes();
  return total;
}

}  // namespace plat
