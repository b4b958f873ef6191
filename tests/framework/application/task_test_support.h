// A task manager of its own and a settable application clock for each scheduler test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/tasks/mm_application_clock.h"
#include "framework/tasks/mm_task.h"
#include "framework/tasks/mm_task_manager.h"

// Each test gets a task manager and a hand-set clock of its own, installed through global pointers
// in SetUp and withdrawn in TearDown. A test adds tasks or commands, moves the clock by writing to
// it, calls Pass to run the manager once, and compares the shared string log with the order it
// expects. Tasks and commands only refer to that log, so it must outlive them.
class SettableClock : public MMApplicationClockSource {
 public:
  std::int32_t ApplicationTime() const override { return now; }
  std::int32_t now = 0;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MMTheTaskManager = new MMTaskManager;
    MMTheApplicationClock = &clock;
  }
  void TearDown() override {
    // The fixture's clock and log still exist here, so whatever runs during this delete can use
    // both.
    delete MMTheTaskManager;
    MMTheTaskManager = nullptr;
    MMTheApplicationClock = nullptr;
  }
  void Pass() { MMTheTaskManager->RunAll(); }

  SettableClock clock;
  std::vector<std::string> log;
};

// A task that logs each step and runs an optional action.
class LoggingTask : public MMTask {
 public:
  // The base class reads the label before the move empties it, because bases are initialised
  // before members.
  LoggingTask(std::vector<std::string>& log, std::string label, int steps = 1000)
      : MMTask(label.c_str()), log_(log), label_(std::move(label)), steps_(steps) {}
  int Step() override {
    log_.push_back(label_);
    if (action) action();
    // The action has already run, so it also runs on the final step. With steps = 2 the first call
    // returns 1 and the second returns 0.
    return --steps_ > 0 ? 1 : 0;
  }
  void Abort() override { log_.push_back(label_ + " aborted"); }
  std::function<void()> action;

 private:
  std::vector<std::string>& log_;
  std::string label_;
  int steps_;
};

// A command that logs when it performs.
class LoggingCommand : public MMCommand {
 public:
  LoggingCommand(std::vector<std::string>* log, std::string label)
      : MMCommand(label.c_str()), log_(log), label_(std::move(label)) {}
  MMCommand* Clone() const override {
    auto* copy = new (MMDefaultHeap) LoggingCommand(log_, label_);
    // The constructor takes no priority, so it has to be carried over by hand.
    if (copy != nullptr) copy->priority = priority;
    return copy;
  }
  void Perform() override { log_->push_back(label_); }

 private:
  std::vector<std::string>* log_;
  std::string label_;
};
