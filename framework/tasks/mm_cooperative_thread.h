// Cooperative threads: long-lived tasks that sleep until a time on the application clock or until a semaphore
// opens, then take one step.
#pragma once

#include <cstdint>
#include <limits>

#include "framework/tasks/mm_semaphore.h"
#include "framework/tasks/mm_task.h"

class MMCooperativeThread : public MMTask {
 public:
  enum State : std::uint8_t { kInactive = 0, kActive = 1, kRunning = 2, kTerminating = 3 };
  static constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();
  static constexpr std::int16_t kDefaultPriority = 200;

  explicit MMCooperativeThread(const char* name);

  int Step() override;
  void Abort() override;
  virtual int IsReady();
  // One step of the thread's work; non-zero to stay listed.
  virtual int Run() = 0;
  // The thread now waits forever / no longer does.
  virtual void OnBlock() {}
  virtual void OnUnblock() {}

  // Lists the thread; only an inactive thread may be activated.
  void Activate();
  // Takes the thread off the list; a running thread gets one last Run in the terminating state.
  void Terminate();
  void SetPriority(std::int16_t priority);
  void Sleep(std::int32_t ms);
  void SleepUntil(std::int32_t time);
  // Null waits forever.
  void WaitFor(MMSemaphore* semaphore);

  std::uint8_t GetState() const { return state_; }
  std::int32_t WakeTime() const { return wakeTime_; }
  MMSemaphore* WaitObject() const { return waitObject_; }
  std::int16_t Priority() const { return priority_; }

 protected:
  void SetState(std::uint8_t state) { state_ = state; }

 private:
  bool WaitsForever() const { return wakeTime_ == kNever && waitObject_ == nullptr; }
  void NotifyBlockChange(bool waitedForever);

  std::uint8_t state_ = kInactive;
  std::int32_t wakeTime_ = 0;
  MMSemaphore* waitObject_ = nullptr;
  std::int16_t priority_ = kDefaultPriority;
};

// A state machine: Body does one step per call and reads GetState (1 first step, 2 later, 3 terminating).
class MMLightweightThread : public MMCooperativeThread {
 public:
  explicit MMLightweightThread(const char* name);
  int Run() override { return Body(); }
  virtual int Body() = 0;
};
