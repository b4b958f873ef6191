// A fixed-capacity array of pointers (the scene keeps its definitions by kind in these). It owns its pointer
// block, not the elements.
#pragma once

#include <cstdint>

#include "preschool/core/memory/pool_block.h"
#include "preschool/core/random.h"

namespace pebbrin {

template <class T>
class Arr {
 public:
  Arr() = default;
  ~Arr() { release(); }
  Arr(const Arr&) = delete;
  Arr& operator=(const Arr&) = delete;

  // Drops any previous block and makes room for `capacity` pointers. False when the block cannot be made (the
  // array then holds nothing).
  bool init(int capacity, plat::Pool* pool) {
    release();
    if (capacity <= 0) return true;
    void* block = take_block(pool, sizeof(T*) * static_cast<std::size_t>(capacity));
    if (block == nullptr) return false;
    items_ = static_cast<T**>(block);
    pool_ = pool;
    capacity_ = capacity;
    return true;
  }

  // Stores at the end; false (nothing stored) when full.
  bool add(T* item) {
    if (count_ >= capacity_) return false;
    items_[count_++] = item;
    return true;
  }

  T* first(int& index) const {
    index = 0;
    return at(index);
  }
  T* next(int& index) const { return at(++index); }
  // The element, or null when `index` is not below the count.
  T* at(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
  T* random(Random& generator) const { return count_ > 0 ? items_[generator.number(count_)] : nullptr; }

  int count() const { return count_; }
  int capacity() const { return capacity_; }

 private:
  void release() {
    if (items_ != nullptr) give_block(pool_, items_);
    items_ = nullptr;
    pool_ = nullptr;
    capacity_ = 0;
    count_ = 0;
  }

  T** items_ = nullptr;
  plat::Pool* pool_ = nullptr;
  int capacity_ = 0;
  int count_ = 0;
};

}  // namespace pebbrin
