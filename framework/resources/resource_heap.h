// Purgeable heaps of resource items (pictures, sounds): one entry per item of a file, saying whether the item
// is in memory, whether a handle uses it, how often it is locked and when it was last used. When memory runs
// short the least recently used unlocked item is dropped, to be read again when it is next needed. Item
// memory comes out of one byte budget shared by all heaps, so that running short happens at a size of our
// choosing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/util/mm_fixed_string.h"

class MMResourceHeap {
 public:
  // Item flags.
  static constexpr std::uint16_t kUsed = 1;      // a handle refers to the item
  static constexpr std::uint16_t kPurged = 2;    // dropped to make room; read again before use
  static constexpr std::uint16_t kValuable = 4;  // never purged: cannot be read again
  static constexpr std::uint16_t kPlaying = 8;   // never purged while a sound channel plays it

  static constexpr std::size_t kDefaultByteBudget = 64u << 20;

  // The memory of one item.
  struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::int32_t locks = 0;
  };

  MMResourceHeap(const char* name, std::int16_t item_count);
  virtual ~MMResourceHeap();
  MMResourceHeap(const MMResourceHeap&) = delete;
  MMResourceHeap& operator=(const MMResourceHeap&) = delete;

  // The budget for the memory of every item of every heap together, and how much of it is taken.
  static void SetByteBudget(std::size_t bytes);
  static std::size_t ByteBudget();
  static std::size_t BytesInUse();

  // Gives the item `size` bytes, purging least recently used items while that fails. The item comes out
  // unlocked and not purged, with a fresh stamp.
  bool LoadItem(std::int16_t item, std::size_t size);
  void UnloadItem(std::int16_t item);
  // Drops an unlocked item's memory and marks it purged; the bytes freed, or 0.
  std::size_t PurgeItem(std::int16_t item);
  bool LockItem(std::int16_t item);
  void UnlockItem(std::int16_t item);

  bool IsLoaded(std::int16_t item) const;
  bool IsPurged(std::int16_t item) const;
  std::int16_t LockCount(std::int16_t item) const;
  // Valid while the item is locked; null when it is not in memory.
  std::uint8_t* ItemAddress(std::int16_t item);
  std::size_t ItemSize(std::int16_t item);
  std::uint16_t Flags(std::int16_t item) const;
  std::uint32_t Stamp(std::int16_t item) const;

  void MarkUsed(std::int16_t item) { SetFlag(item, kUsed, true); }
  void ReleaseUsed(std::int16_t item) { SetFlag(item, kUsed, false); }
  void SetValuable(std::int16_t item) { SetFlag(item, kValuable, true); }
  void ClearValuable(std::int16_t item) { SetFlag(item, kValuable, false); }
  void SetPlaying(std::int16_t item, bool playing) { SetFlag(item, kPlaying, playing); }

  bool IsValidItem(std::int16_t item) const { return item >= 0 && item < item_count_; }
  std::int16_t ItemCount() const { return item_count_; }
  const char* Name() const { return name_.Text(); }

  // Drops the least recently used item that nothing holds (Algorithms: unused items first, then used ones);
  // the bytes freed, or 0 when nothing could go.
  static std::size_t PurgeLeastRecentlyUsed();
  // The LRU clock: returns the current stamp and moves on.
  static std::uint32_t NextStamp();
  // For tests of the clock's wrap.
  static void SetClock(std::uint32_t value);

 protected:
  // The memory of items: fresh blocks counted against the budget.
  virtual Block* AllocateBlock(std::int16_t item, std::size_t size);
  virtual void FreeBlock(std::int16_t item, Block* block);
  virtual bool LockBlock(std::int16_t item, Block* block);
  virtual void UnlockBlock(std::int16_t item, Block* block);
  virtual std::uint8_t* BlockAddress(std::int16_t item, Block* block);
  virtual std::size_t BlockSize(std::int16_t item, Block* block);

 private:
  struct Entry {
    Block* block = nullptr;
    std::uint16_t flags = 0;
    std::int16_t lock_count = 0;
    std::uint32_t stamp = 0;
  };
  static constexpr int kPageSize = 256;

  Entry* EntryOf(std::int16_t item);
  const Entry* EntryOf(std::int16_t item) const;
  void SetFlag(std::int16_t item, std::uint16_t flag, bool on);
  static void HalveStamps();

  MMFixedString<32> name_;
  std::int16_t item_count_;
  std::vector<std::unique_ptr<Entry[]>> pages_;
  MMResourceHeap* next_ = nullptr;
};
