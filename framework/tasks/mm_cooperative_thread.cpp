/*
 * Keeps the sleep and wait state that decides when a scheduled thread may run. Step asks IsReady,
 * then calls Run, whose result makes the thread running or inactive. Sleep and WaitFor only record
 * a wake time or a semaphore and return to their caller; the next Step acts on it.
 */
#include "framework/tasks/mm_cooperative_thread.h"

#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task_manager.h"

namespace {

bool HasName(const char* name) {
  return name != nullptr && name[0] != '\0';
}

}  // namespace

MMCooperativeThread::MMCooperativeThread(const char* name)
    : MMTask(HasName(name) ? name : "some cooperative thread") {}

void MMCooperativeThread::Activate() {
  if (MMTheTaskManager != nullptr) MMTheTaskManager->Add(this, priority_);
  state_ = kActive;
  wakeTime_ = 0;
  waitObject_ = nullptr;
}

void MMCooperativeThread::Terminate() {
  if (state_ != kInactive) {
    // An unlisted thread gets no Abort from the manager, so it is called directly.
    if (MMTheTaskManager != nullptr && MMTheTaskManager->IsListed(this)) {
      MMTheTaskManager->Remove(this);  // calls Abort
    } else {
      Abort();
    }
  }
  wakeTime_ = 0;
  waitObject_ = nullptr;
}

void MMCooperativeThread::SetPriority(std::int16_t priority) {
  priority_ = priority;
  if (state_ != kInactive && MMTheTaskManager != nullptr) MMTheTaskManager->SetPriority(this, priority);
}

void MMCooperativeThread::Sleep(std::int32_t ms) {
  // Passed on unchanged, since adding the clock would turn it into an ordinary time.
  if (ms == kNever) {
    SleepUntil(kNever);
    return;
  }
  // Wrapping arithmetic: the application clock is a 32-bit count.
  SleepUntil(static_cast<std::int32_t>(static_cast<std::uint32_t>(MMApplicationTime()) +
                                       static_cast<std::uint32_t>(ms)));
}

void MMCooperativeThread::SleepUntil(std::int32_t time) {
  // Taken before the fields change, so that NotifyBlockChange can compare old and new.
  const bool waitedForever = WaitsForever();
  wakeTime_ = time;
  waitObject_ = nullptr;
  NotifyBlockChange(waitedForever);
}

void MMCooperativeThread::WaitFor(MMSemaphore* semaphore) {
  const bool waitedForever = WaitsForever();
  waitObject_ = semaphore;
  wakeTime_ = kNever;
  NotifyBlockChange(waitedForever);
}

void MMCooperativeThread::NotifyBlockChange(bool waitedForever) {
  if (state_ != kRunning || waitedForever == WaitsForever()) return;
  if (WaitsForever()) {
    OnBlock();
  } else {
    OnUnblock();
  }
}

int MMCooperativeThread::IsReady() {
  // A semaphore decides alone; the wake time is kNever during such a wait. State 2, not yet
  // evaluated, counts as open.
  if (waitObject_ != nullptr) return waitObject_->State() != 0 ? 1 : 0;
  if (wakeTime_ == kNever) return 0;
  return MMApplicationTime() >= wakeTime_ ? 1 : 0;
}

int MMCooperativeThread::Step() {
  if (!IsReady()) return 1;
  const int result = Run();
  state_ = result != 0 ? kRunning : kInactive;
  return result;
}

void MMCooperativeThread::Abort() {
  // A thread activated but never stepped is still kActive and gets no last Run.
  if (state_ == kRunning) {
    state_ = kTerminating;
    Run();
  }
  state_ = kInactive;
}

MMLightweightThread::MMLightweightThread(const char* name)
    : MMCooperativeThread(HasName(name) ? name : "some lightweight thread") {}
