// The carrying of pattern items onto the line: each item placed gets an animation of record 651, and one
// stack thread plays them one after another. The animation marks with data slot k + 1 the moment the item
// should stand in slot k (the item then takes the place of the animation's layer 2) and with data slot 99 its
// end.
#pragma once

#include <cstdint>
#include <deque>

#include "classroom/shell/events/event_command.h"
#include "framework/animation/mm_animation.h"
#include "framework/tasks/mm_stack_thread.h"

class MMManualSemaphore;
class PatternItem;
class PatternScene;

class PatternItemAnimation : public MMAnimation {
 public:
  static constexpr std::uint16_t kAnimationRecord = 651;
  static constexpr std::int16_t kEndSlot = 99;
  static constexpr std::int16_t kCarriedLayer = 2;

  PatternItemAnimation(PatternItem* item, std::int16_t slotLabel)
      : MMAnimation(kAnimationRecord, kUseWhileAttached), item(item), slotLabel(slotLabel) {}

  PatternItem* item;
  std::int16_t slotLabel;
  // Cleared when the child skips ahead: the animation then starts at its slot's part.
  bool fromTheStart = true;
};

class PatternAnimThread : public MMStackThread, public EventTarget {
 public:
  static constexpr std::uint8_t kAnchorItem = 1;
  static constexpr std::uint8_t kTrackItem = 2;

  explicit PatternAnimThread(PatternScene* scene);
  ~PatternAnimThread() override;
  void Body() override;
  // The animations' data commands: anchor the item (value = slot label) and the end of the carrying.
  void HandleEvent(std::uint8_t code, std::int16_t value) override;

  // Queues an animation (the thread owns it) and wakes the thread.
  void Queue(PatternItemAnimation* animation);
  // Drops the queued animations and the running one.
  void Empty();
  // The running animation jumps to its slot's part and the queued ones will start there.
  void Skip();
  bool Busy() const { return busy_; }
  PatternItemAnimation* Running() const { return running_; }

 private:
  void DropRunning();

  PatternScene* scene_;
  std::deque<PatternItemAnimation*> queue_;
  PatternItemAnimation* running_ = nullptr;
  bool busy_ = false;
  MMManualSemaphore* semaphore_;
};
