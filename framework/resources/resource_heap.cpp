/*
 * Holds items in memory blocks under one byte budget shared by the heaps, and frees old blocks
 * when room is needed. LoadItem gets a block, LockItem protects it from purging while its address
 * is in use, and UnlockItem gives it a new stamp and, at the last unlock, lets it be purged again.
 * The heaps are chained, so PurgeLeastRecentlyUsed can take its victim from another heap than the
 * one asking. The default heap reaches the same purge through a hook.
 */
#include "framework/resources/resource_heap.h"

#include <algorithm>
#include <new>

#include "framework/memory/mm_safe_heap.h"

namespace {

struct HeapGlobals {
  MMResourceHeap* chain = nullptr;  // newest first
  std::uint32_t clock = 0;
  std::size_t budget = MMResourceHeap::kDefaultByteBudget;
  std::size_t in_use = 0;
};

HeapGlobals& globals() {
  static HeapGlobals values;
  return values;
}

// What the default heap calls when an allocation fails.
int purge_for_default_heap() {
  return MMResourceHeap::PurgeLeastRecentlyUsed() != 0 ? 1 : 0;
}

}  // namespace

MMResourceHeap::MMResourceHeap(const char* name, std::int16_t item_count)
    : name_(name), item_count_(item_count < 0 ? 0 : item_count) {
  // Rounds up, and the last page gets only the entries left over: if kPageSize were 64, 100 items
  // would make pages of 64 and 36.
  const int page_count = (item_count_ + kPageSize - 1) / kPageSize;
  const std::uint32_t now = globals().clock;
  for (int page = 0; page < page_count; ++page) {
    const int entries = std::min(kPageSize, item_count_ - page * kPageSize);
    pages_.emplace_back(new Entry[static_cast<std::size_t>(entries)]);
    for (int i = 0; i < entries; ++i) pages_.back()[static_cast<std::size_t>(i)].stamp = now;
  }
  next_ = globals().chain;
  globals().chain = this;
  // Set only where no hook is in place; the destructor of the last heap removes it only if it is
  // still this one.
  if (MMPurgeLeastRecentlyUsedHook == nullptr) MMPurgeLeastRecentlyUsedHook = &purge_for_default_heap;
}

MMResourceHeap::~MMResourceHeap() {
  // Blocks are freed even if their items are still locked, so addresses from ItemAddress end with
  // the heap.
  for (std::int16_t item = 0; item < item_count_; ++item) {
    Entry* entry = EntryOf(item);
    if (entry->block != nullptr) FreeBlock(item, entry->block);
    entry->block = nullptr;
  }
  for (MMResourceHeap** link = &globals().chain; *link != nullptr; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  if (globals().chain == nullptr && MMPurgeLeastRecentlyUsedHook == &purge_for_default_heap) {
    MMPurgeLeastRecentlyUsedHook = nullptr;
  }
}

// Frees nothing by itself: with a budget below the bytes in use, AllocateBlock refuses until the
// use has come down.
void MMResourceHeap::SetByteBudget(std::size_t bytes) {
  globals().budget = bytes;
}
std::size_t MMResourceHeap::ByteBudget() {
  return globals().budget;
}
std::size_t MMResourceHeap::BytesInUse() {
  return globals().in_use;
}

MMResourceHeap::Entry* MMResourceHeap::EntryOf(std::int16_t item) {
  if (!IsValidItem(item)) return nullptr;
  return &pages_[static_cast<std::size_t>(item / kPageSize)][static_cast<std::size_t>(item % kPageSize)];
}

const MMResourceHeap::Entry* MMResourceHeap::EntryOf(std::int16_t item) const {
  if (!IsValidItem(item)) return nullptr;
  return &pages_[static_cast<std::size_t>(item / kPageSize)][static_cast<std::size_t>(item % kPageSize)];
}

void MMResourceHeap::SetFlag(std::int16_t item, std::uint16_t flag, bool on) {
  if (Entry* entry = EntryOf(item)) {
    entry->flags = on ? static_cast<std::uint16_t>(entry->flags | flag)
                      : static_cast<std::uint16_t>(entry->flags & ~flag);
  }
}

MMResourceHeap::Block* MMResourceHeap::AllocateBlock(std::int16_t, std::size_t size) {
  HeapGlobals& g = globals();
  // Testing the size first keeps the subtraction from wrapping below zero. With a budget of 100
  // and 80 in use, a size of 30 is refused because 80 > 70.
  if (size > g.budget || g.in_use > g.budget - size) return nullptr;
  auto block = std::make_unique<Block>();
  // A size of 0 still gets one byte, so that the address is not null; the contents are not
  // initialised.
  block->bytes.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
  if (!block->bytes) return nullptr;
  block->size = size;
  g.in_use += size;
  return block.release();
}

void MMResourceHeap::FreeBlock(std::int16_t, Block* block) {
  globals().in_use -= block->size;
  delete block;
}

bool MMResourceHeap::LockBlock(std::int16_t, Block* block) {
  ++block->locks;
  return block->bytes != nullptr;
}

void MMResourceHeap::UnlockBlock(std::int16_t, Block* block) {
  if (block->locks > 0) --block->locks;
}

std::uint8_t* MMResourceHeap::BlockAddress(std::int16_t, Block* block) {
  return block->bytes.get();
}

std::size_t MMResourceHeap::BlockSize(std::int16_t, Block* block) {
  return block->size;
}

bool MMResourceHeap::LoadItem(std::int16_t item, std::size_t size) {
  Entry* entry = EntryOf(item);
  if (entry == nullptr) return false;
  // An item loaded again gives up its old memory first, so that nothing leaks.
  if (entry->block != nullptr && entry->lock_count == 0) UnloadItem(item);
  if (entry->block != nullptr) return false;
  // If the block is refused, old blocks are purged one at a time and the allocation is tried again
  // for as long as purging reports freed bytes. This item has no block now, so it cannot be the
  // victim.
  Block* block = AllocateBlock(item, size);
  while (block == nullptr && PurgeLeastRecentlyUsed() != 0) block = AllocateBlock(item, size);
  entry->stamp = NextStamp();
  entry->lock_count = 0;
  entry->flags = static_cast<std::uint16_t>(entry->flags & ~kPurged);
  if (block == nullptr) return false;
  entry->block = block;
  return true;
}

// Does not look at the lock count; LoadItem and PurgeItem check it before they call this.
void MMResourceHeap::UnloadItem(std::int16_t item) {
  Entry* entry = EntryOf(item);
  if (entry == nullptr) return;
  entry->flags = static_cast<std::uint16_t>(entry->flags & ~kPurged);
  if (entry->block != nullptr) {
    FreeBlock(item, entry->block);
    entry->block = nullptr;
  }
}

std::size_t MMResourceHeap::PurgeItem(std::int16_t item) {
  Entry* entry = EntryOf(item);
  if (entry == nullptr || entry->block == nullptr || entry->lock_count != 0) return 0;
  // The size is read while the block still exists, and kPurged is set after UnloadItem because
  // that call clears it.
  const std::size_t size = BlockSize(item, entry->block);
  UnloadItem(item);
  entry->flags = static_cast<std::uint16_t>(entry->flags | kPurged);
  return size;
}

bool MMResourceHeap::LockItem(std::int16_t item) {
  Entry* entry = EntryOf(item);
  if (entry == nullptr || entry->block == nullptr) return false;
  // Only the first lock reaches the block; nested ones just count, and UnlockItem releases the
  // block with the last.
  if (entry->lock_count == 0 && !LockBlock(item, entry->block)) return false;
  ++entry->lock_count;
  return true;
}

void MMResourceHeap::UnlockItem(std::int16_t item) {
  Entry* entry = EntryOf(item);
  // Unlocking what is not locked would make the count negative and keep the item locked for ever after.
  if (entry == nullptr || entry->lock_count <= 0) return;
  --entry->lock_count;
  entry->stamp = NextStamp();
  if (entry->lock_count == 0 && entry->block != nullptr) UnlockBlock(item, entry->block);
}

bool MMResourceHeap::IsLoaded(std::int16_t item) const {
  const Entry* entry = EntryOf(item);
  return entry != nullptr && entry->block != nullptr;
}

bool MMResourceHeap::IsPurged(std::int16_t item) const {
  const Entry* entry = EntryOf(item);
  return entry != nullptr && (entry->flags & kPurged) != 0;
}

std::int16_t MMResourceHeap::LockCount(std::int16_t item) const {
  const Entry* entry = EntryOf(item);
  return entry != nullptr ? entry->lock_count : 0;
}

std::uint8_t* MMResourceHeap::ItemAddress(std::int16_t item) {
  Entry* entry = EntryOf(item);
  return entry != nullptr && entry->block != nullptr ? BlockAddress(item, entry->block) : nullptr;
}

std::size_t MMResourceHeap::ItemSize(std::int16_t item) {
  Entry* entry = EntryOf(item);
  return entry != nullptr && entry->block != nullptr ? BlockSize(item, entry->block) : 0;
}

std::uint16_t MMResourceHeap::Flags(std::int16_t item) const {
  const Entry* entry = EntryOf(item);
  return entry != nullptr ? entry->flags : 0;
}

std::uint32_t MMResourceHeap::Stamp(std::int16_t item) const {
  const Entry* entry = EntryOf(item);
  return entry != nullptr ? entry->stamp : 0;
}

std::size_t MMResourceHeap::PurgeLeastRecentlyUsed() {
  // The first pass spares items marked kUsed and the second takes them too; locked, kValuable and
  // kPlaying items are spared in both. At most one block goes per call.
  for (const bool allow_used : {false, true}) {
    MMResourceHeap* victim_heap = nullptr;
    std::int16_t victim = -1;
    std::uint32_t oldest = 0;
    for (MMResourceHeap* heap = globals().chain; heap != nullptr; heap = heap->next_) {
      // Heaps are visited newest first and items from the highest down, which decides ties: with
      // stamps 5, 3, 3 for items 0 to 2, item 2 goes.
      for (std::int16_t item = static_cast<std::int16_t>(heap->item_count_ - 1); item >= 0; --item) {
        const Entry* entry = heap->EntryOf(item);
        if (entry->block == nullptr || entry->lock_count != 0) continue;
        if ((entry->flags & (kValuable | kPlaying)) != 0) continue;
        if (!allow_used && (entry->flags & kUsed) != 0) continue;
        // Only a strictly older stamp replaces the choice: among equals the first one met wins.
        if (victim_heap == nullptr || entry->stamp < oldest) {
          victim_heap = heap;
          victim = item;
          oldest = entry->stamp;
        }
      }
    }
    if (victim_heap != nullptr) return victim_heap->PurgeItem(victim);
  }
  return 0;
}

void MMResourceHeap::HalveStamps() {
  for (MMResourceHeap* heap = globals().chain; heap != nullptr; heap = heap->next_) {
    // The shift drops the low 16 bits, so stamps that differ only there become equal and lose
    // their order: 0x12345678 becomes 0x1234.
    for (std::int16_t item = 0; item < heap->item_count_; ++item) heap->EntryOf(item)->stamp >>= 16;
  }
}

std::uint32_t MMResourceHeap::NextStamp() {
  HeapGlobals& g = globals();
  if ((g.clock & 0x80000000u) != 0) {
    // Every stored stamp is at most the clock, so after the shift all are at most clock >> 16; the clock goes
    // on just above that, and every new stamp stays newer than every stored one.
    HalveStamps();
    // With the clock at 0x80000000, stored stamps fall to 0x8000 or less, this call returns 0x8001
    // and the clock moves on to 0x8002.
    g.clock = (g.clock >> 16) + 1;
  }
  return g.clock++;
}

// The ordering in NextStamp needs a value no lower than the stamps already stored.
void MMResourceHeap::SetClock(std::uint32_t value) {
  globals().clock = value;
}
