// Semaphores are polled conditions. The scheduler re-evaluates every one of them once at the start of each
// task pass, so a change made during a pass is seen by waiting threads in the next one.
#pragma once

#include <cstdint>

#include "framework/memory/mm_heap.h"
#include "framework/tasks/mm_task.h"
#include "framework/util/mm_fixed_string.h"

class MMSemaphore : public MMHeapObject {
 public:
  explicit MMSemaphore(const char* name);
  virtual ~MMSemaphore();
  MMSemaphore(const MMSemaphore&) = delete;
  MMSemaphore& operator=(const MMSemaphore&) = delete;

  // 1 open, 0 closed.
  virtual int Evaluate() = 0;
  // Every semaphore, in creation order, takes its new state.
  static void UpdateAll();

  // The state of the last evaluation; a new semaphore counts as open (2) until then.
  std::uint8_t State() const { return state_; }
  const char* Name() const { return name_; }

 protected:
  void Rename(const char* name) { name_.Assign(name); }

 private:
  MMFixedString<32> name_;
  std::uint8_t state_ = 2;
};

// Open while nobody blocks it.
class MMManualSemaphore : public MMSemaphore {
 public:
  explicit MMManualSemaphore(const char* name);
  int Evaluate() override { return blockCount_ == 0 ? 1 : 0; }
  void Block() { ++blockCount_; }
  void Unblock() {
    if (blockCount_ > 0) --blockCount_;
  }
  std::int16_t BlockCount() const { return blockCount_; }
  // A new "Unblock <name>" command on the default heap, owned by the caller.
  MMCommand* MakeUnblockCommand();

 private:
  std::int16_t blockCount_ = 0;
};
