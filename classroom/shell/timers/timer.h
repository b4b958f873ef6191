// Timers: lightweight threads that sleep on the application clock and post their command when the period is
// over, once (Timer) or every period (RepeatingTimer).
#pragma once

#include <cstdint>

#include "framework/tasks/mm_cooperative_thread.h"

class Timer : public MMLightweightThread {
 public:
  // Owns the command (which may be null); does not run until started.
  Timer(const char* name, std::int32_t period, MMCommand* command);
  ~Timer() override;

  int Body() override;

  // Activates a timer that is not running; a running one keeps its period.
  void Start();
  // Keeps the time counted so far; the next Start waits only for the rest of the period.
  void Pause();
  // Forgets the time counted; with `start`, runs a full period again.
  void Restart(int start);
  void SetPeriodAndRestart(std::int32_t period, int start);

  std::int32_t Period() const { return period_; }
  std::int32_t Elapsed() const { return elapsed_; }

 protected:
  void StopIfActive();
  std::int32_t period_;
  std::int32_t startTime_ = 0;
  std::int32_t elapsed_ = 0;
  MMCommand* command_;
};

class RepeatingTimer : public Timer {
 public:
  RepeatingTimer(const char* name, std::int32_t period, MMCommand* command);
  int Body() override;
};

// One below the first listed task (30000 with none listed): timers and threads given this priority run ahead
// of the scene's other work.
std::int16_t PriorityAheadOfTasks();
// Sets that priority and starts the timer.
void StartAheadOfTasks(Timer* timer);
