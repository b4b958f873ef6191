// What the control tests share: a command that counts its posts, and mouse events in canvas coordinates.
#pragma once

#include "framework/memory/mm_safe_heap.h"
#include "framework/scene/mm_input_event.h"
#include "framework/tasks/mm_task.h"

// Every post makes one clone: the count of clones is the count of posts.
class PostCounter : public MMCommand {
 public:
  explicit PostCounter(int* posts) : MMCommand("changed"), posts_(posts) {}
  MMCommand* Clone() const override {
    ++*posts_;
    return new (MMDefaultHeap) PostCounter(posts_);
  }
  void Perform() override {}

 private:
  int* posts_;
};

inline MMInputEvent Press(int x, int y) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kMMButtonDown | kMMPressedNow};
}
inline MMInputEvent Hold(int x, int y) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kMMButtonDown};
}
inline MMInputEvent Release(int x, int y) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kMMReleasedNow};
}
