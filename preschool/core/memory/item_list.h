// A list of non-null values whose entries are reused: removing a value frees its entry for the next add. The
// list object holds the first entry; more entries are chained from the pool given at construction.
#pragma once

#include <new>

#include "preschool/core/memory/pool_block.h"

namespace pebbrin {

template <class T>
class item_list {
 public:
  explicit item_list(plat::Pool* pool) : pool_(pool) {}
  ~item_list() {
    for (Entry* entry = root_.next; entry != nullptr;) {
      Entry* next_entry = entry->next;
      give_block(pool_, entry);
      entry = next_entry;
    }
  }
  item_list(const item_list&) = delete;
  item_list& operator=(const item_list&) = delete;

  // Stores `value` in the first free entry, or in a new entry chained at the end. False for a null value or
  // when no entry can be made.
  bool add(T* value) {
    if (value == nullptr) return false;
    Entry* last = nullptr;
    for (Entry* entry = &root_; entry != nullptr; entry = entry->next) {
      if (entry->value == nullptr) {
        entry->value = value;
        return true;
      }
      last = entry;
    }
    void* block = take_block(pool_, sizeof(Entry));
    if (block == nullptr) return false;
    last->next = new (block) Entry{nullptr, value};
    ++chained_;
    return true;
  }

  // Frees the first entry holding `value`; the entry stays for reuse.
  void remove(T* value) {
    for (Entry* entry = &root_; entry != nullptr; entry = entry->next) {
      if (entry->value == value) {
        entry->value = nullptr;
        return;
      }
    }
  }

  // Iterates over the entries in use; null at the end.
  T* first() {
    cursor_ = &root_;
    return next();
  }
  T* next() {
    while (cursor_ != nullptr) {
      T* value = cursor_->value;
      cursor_ = cursor_->next;
      if (value != nullptr) return value;
    }
    return nullptr;
  }

  int count_in_use() const {
    int n = 0;
    for (const Entry* entry = &root_; entry != nullptr; entry = entry->next)
      n += entry->value != nullptr ? 1 : 0;
    return n;
  }
  // Entries taken from the pool beyond the list object's own.
  int chained_entries() const { return chained_; }

 private:
  struct Entry {
    Entry* next;
    T* value;
  };

  plat::Pool* pool_;
  Entry root_{nullptr, nullptr};
  Entry* cursor_ = nullptr;
  int chained_ = 0;
};

}  // namespace pebbrin
