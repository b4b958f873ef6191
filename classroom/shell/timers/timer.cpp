#include "classroom/shell/timers/timer.h"

#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task_manager.h"

// Times are taken from the application clock, the one the thread sleeps on, so that a pause and the sleep
// count in the same milliseconds.
namespace {
std::int32_t Now() {
  return MMApplicationTime();
}
}  // namespace

Timer::Timer(const char* name, std::int32_t period, MMCommand* command)
    : MMLightweightThread(name), period_(period), command_(command) {}

Timer::~Timer() {
  StopIfActive();
  delete command_;
}

void Timer::StopIfActive() {
  if (GetState() != kInactive) Terminate();
}

int Timer::Body() {
  switch (GetState()) {
    case kTerminating:
      return 0;
    case kActive:
      startTime_ = Now();
      Sleep(period_ - elapsed_);
      return 1;
    default:
      if (command_ != nullptr) command_->Post();
      return 0;
  }
}

void Timer::Start() {
  if (GetState() == kInactive) Activate();
}

void Timer::Pause() {
  if (GetState() == kInactive) return;
  // Before its first step the timer has not started counting.
  if (GetState() == kRunning) elapsed_ += Now() - startTime_;
  if (elapsed_ > period_) elapsed_ = period_;
  Terminate();
}

void Timer::Restart(int start) {
  StopIfActive();
  elapsed_ = 0;
  if (start != 0) Activate();
}

void Timer::SetPeriodAndRestart(std::int32_t period, int start) {
  StopIfActive();
  elapsed_ = 0;
  period_ = period;
  if (start != 0) Activate();
}

RepeatingTimer::RepeatingTimer(const char* name, std::int32_t period, MMCommand* command)
    : Timer(name, period, command) {}

int RepeatingTimer::Body() {
  // Stopping and the first wait are the one-shot timer's; at each expiry this one posts and waits a whole
  // period.
  if (GetState() == kTerminating || GetState() == kActive) return Timer::Body();
  if (command_ != nullptr) command_->Post();
  elapsed_ = 0;
  startTime_ = Now();
  Sleep(period_);
  return 1;
}

std::int16_t PriorityAheadOfTasks() {
  const std::int16_t first = MMTheTaskManager != nullptr ? MMTheTaskManager->FirstPriority()
                                                         : MMTaskManager::kOutsidePassPriority + 1;
  return static_cast<std::int16_t>(first - 1);
}

void StartAheadOfTasks(Timer* timer) {
  if (timer == nullptr) return;
  timer->SetPriority(PriorityAheadOfTasks());
  timer->Start();
}
