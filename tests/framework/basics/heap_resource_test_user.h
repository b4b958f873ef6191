// A resource user over one heap of items of given sizes, whose "file" fills item i with the byte i + 1 and
// counts every read.
#pragma once

#include <cstring>
#include <vector>

#include "framework/app/mm_cursor_manager.h"
#include "framework/resources/resource_heap.h"
#include "framework/resources/resource_user.h"

// Acts as the owner of file-backed items. AllocateAndLockItem provides locked memory, RefreshItem
// fills it with a known pattern, and Holds later checks that pattern. The public switches make
// either step fail, and the counters show what was read. It registers itself when built and
// unregisters when destroyed, so it joins the shared list of users only while it lives.
class TestItemsUser : public MMHeapResourceUser {
 public:
  TestItemsUser(const char* name, std::vector<std::size_t> sizes)
      : heap_(name, static_cast<std::int16_t>(sizes.size())),
        table_(static_cast<std::int16_t>(sizes.size()), this),
        sizes_(std::move(sizes)),
        reads(sizes_.size(), 0) {
    Register();
  }
  ~TestItemsUser() override { Unregister(); }

  MMUseTable* GetUseTable() override { return &table_; }
  MMResourceHeap* GetHeap() override { return &heap_; }
  bool AllocateAndLockItem(std::int16_t item) override {
    if (refuse_memory) return false;
    return heap_.LoadItem(item, sizes_[static_cast<std::size_t>(item)]) && heap_.LockItem(item);
  }
  bool RefreshItem(std::int16_t item) override {
    // Counted before the failure switch is looked at, so failed reads are included.
    ++reads[static_cast<std::size_t>(item)];
    if (MMTheCursorManager != nullptr) busy_during_read = MMTheCursorManager->BusyCount();
    if (fail_reads) return false;
    std::memset(heap_.ItemAddress(item), item + 1, sizes_[static_cast<std::size_t>(item)]);
    return true;
  }

  MMResourceHeap& heap() { return heap_; }
  MMUseTable& table() { return table_; }
  // True when the item is in memory holding what the file holds.
  bool Holds(std::int16_t item) {
    // Only the first and last byte are compared, so an item needs a size of at least 1.
    const std::uint8_t* bytes = heap_.ItemAddress(item);
    return bytes != nullptr && bytes[0] == item + 1 &&
           bytes[sizes_[static_cast<std::size_t>(item)] - 1] == item + 1;
  }
  bool AnyLocked() {
    for (std::int16_t i = 0; i < heap_.ItemCount(); ++i) {
      if (heap_.LockCount(i) != 0) return true;
    }
    return false;
  }

 private:
  MMResourceHeap heap_;
  MMUseTable table_;
  // The order of declaration matters: heap_ and table_ take the size from the parameter before it
  // is moved in here, and reads is sized from this member afterwards.
  std::vector<std::size_t> sizes_;

 public:
  std::vector<int> reads;
  bool refuse_memory = false;
  bool fail_reads = false;
  // Stays -1 until a read happens while a cursor manager exists.
  int busy_during_read = -1;
};
