/*
 * Runs stack threads under the scheduler: a body is a plain function that suspends inside Sleep or
 * WaitFor and goes on from there in a later Pass, with time moved by hand through the clock. Those
 * calls return 1 when the wait is over and 0 when the thread is being terminated, upon which a
 * body is expected to return. Terminate resumes a waiting body at once, without needing a Pass.
 * ScriptedStackThread takes its body as a function, and the tests judge the order of events by the
 * shared log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/tasks/mm_stack_thread.h"
#include "platform/process/cothread.h"
#include "task_test_support.h"

namespace {

using Log = std::vector<std::string>;

// Counts how many pieces of code run at once; the scheduler's side and every body check it.
std::atomic<int> runningNow{0};
// The highest value runningNow has reached; 2 would mean that two pieces of code overlapped.
std::atomic<int> mostAtOnce{0};

// Counts its owner as running for as long as it lives, so leaving the scope by any path takes the
// count back.
struct Running {
  Running() {
    const int now = ++runningNow;
    int most = mostAtOnce.load();
    // A failed exchange reloads most, so the loop ends as soon as another runner has stored a
    // value at least as high. With now 2 and most 1 it stores 2, or stops if it finds 2 already
    // there.
    while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
    }
  }
  ~Running() { --runningNow; }
  // Widens the window in which another runner would be seen.
  static void Linger() {
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
  }
};

class ScriptedStackThread : public MMStackThread {
 public:
  // The log is held by reference and has to outlive the thread.
  ScriptedStackThread(Log& log, const char* name, std::function<void(ScriptedStackThread&)> body)
      : MMStackThread(name), log_(log), body_(std::move(body)) {
    stackWords = 2048;  // what the title asks: 8 KB, raised to the platform's floor
  }
  void Body() override { body_(*this); }
  void Note(const std::string& line) { log_.push_back(std::string(Name()) + ": " + line); }
  // Runs a piece of the body as "the one running".
  template <typename F>
  auto Exclusive(F f) {
    // Lives until f has returned, so f must not sleep or wait: the count would stay raised while
    // others run.
    Running running;
    Running::Linger();
    return f();
  }

 private:
  Log& log_;
  std::function<void(ScriptedStackThread&)> body_;
};

using StackThreadTest = SchedulerTest;

// Started at 1000, the body sleeps until 1100 and then until 1150. The pass at 1099 must not wake
// it, and the pass at 1150 lets it return, which unlists it and gives up its thread.
TEST_F(StackThreadTest, SleepsOnTheApplicationClockAndFinishes) {
  ScriptedStackThread thread(log, "sleeper", [](ScriptedStackThread& t) {
    t.Note("start");
    EXPECT_EQ(t.Sleep(100), 1);
    t.Note("woke");
    EXPECT_EQ(t.Sleep(50), 1);
    t.Note("done");
  });
  clock.now = 1000;
  thread.Activate();
  Pass();
  EXPECT_EQ(log, (Log{"sleeper: start"}));
  EXPECT_TRUE(thread.HasThread());
  clock.now = 1099;
  Pass();
  EXPECT_EQ(log.size(), 1u);
  clock.now = 1100;
  Pass();
  clock.now = 1150;
  Pass();
  EXPECT_EQ(log, (Log{"sleeper: start", "sleeper: woke", "sleeper: done"}));
  EXPECT_TRUE(thread.BodyDone());
  EXPECT_FALSE(thread.HasThread());
  EXPECT_FALSE(MMTheTaskManager->IsListed(&thread));
  EXPECT_EQ(thread.GetState(), MMCooperativeThread::kInactive);
}

TEST_F(StackThreadTest, WaitsOnASemaphore) {
  MMManualSemaphore gate("gate");
  gate.Block();
  ScriptedStackThread thread(log, "waiter", [&](ScriptedStackThread& t) {
    EXPECT_EQ(t.WaitFor(&gate), 1);
    t.Note("through");
  });
  thread.Activate();
  Pass();
  Pass();
  EXPECT_TRUE(log.empty());
  // Opening the gate does not resume the body by itself; the next pass does.
  gate.Unblock();
  Pass();
  EXPECT_EQ(log, (Log{"waiter: through"}));
}

TEST_F(StackThreadTest, TerminatingAWaitingThreadMakesItsWaitReturnZero) {
  std::vector<int> results;
  ScriptedStackThread thread(log, "worker", [&](ScriptedStackThread& t) {
    const int r = t.Sleep(MMCooperativeThread::kNever);
    results.push_back(r);
    if (r == 0) return;
    t.Note("should not go on");
  });
  thread.Activate();
  Pass();
  // A thread suspended in an endless sleep still counts as running, so Terminate has a body to
  // finish.
  ASSERT_EQ(thread.GetState(), MMCooperativeThread::kRunning);
  thread.Terminate();
  // No Pass comes between, so the body has already run to its end inside Terminate.
  EXPECT_EQ(results, (std::vector<int>{0}));
  EXPECT_TRUE(thread.BodyDone());
  EXPECT_FALSE(thread.HasThread());
  EXPECT_FALSE(MMTheTaskManager->IsListed(&thread));
  EXPECT_TRUE(log.empty());
}

// The underlying thread is not there after a termination that came before the first step, so there
// is no body to unwind.
TEST_F(StackThreadTest, TerminatingANeverSteppedThreadNeverRunsItsBody) {
  bool ran = false;
  ScriptedStackThread thread(log, "idle", [&](ScriptedStackThread&) { ran = true; });
  thread.Activate();
  thread.Terminate();
  Pass();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(thread.HasThread());
}

TEST_F(StackThreadTest, ABodyThatWaitsAgainAfterTerminationStaysSuspendedAndIsReleasedLater) {
  // Declared outside the block because the body refers to it until stubborn is destroyed.
  int waits = 0;
  {
    ScriptedStackThread stubborn(log, "stubborn", [&](ScriptedStackThread& t) {
      for (;;) {
        ++waits;
        t.Sleep(10);
      }
    });
    stubborn.Activate();
    Pass();
    stubborn.Terminate();
    // One wait from the pass, and a second because the loop ignores the 0 that termination
    // returned.
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(stubborn.GetState(), MMCooperativeThread::kInactive);
    EXPECT_FALSE(MMTheTaskManager->IsListed(&stubborn));
    clock.now = 1000;
    Pass();
    EXPECT_EQ(waits, 2);  // never resumed again
  }                       // destroying it unwinds the suspended body
}

TEST_F(StackThreadTest, ExactlyOneRunsAtATime) {
  // The counters are shared by the whole file, so they start afresh here.
  runningNow = 0;
  mostAtOnce = 0;
  MMManualSemaphore gate("gate");
  std::vector<std::unique_ptr<ScriptedStackThread>> threads;
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    // The index is copied because the bodies run after the loop variable has gone; the gate and
    // order are shared by reference.
    threads.push_back(std::make_unique<ScriptedStackThread>(log, "t", [&, i](ScriptedStackThread& t) {
      for (int round = 0; round < 3; ++round) {
        t.Exclusive([&] {
          order.push_back(i);
          return 0;
        });
        // The gate is never closed, yet waiting on it gives up the pass just as Sleep(0) does.
        // Each pass therefore runs one round per thread, which yields 0, 1, 2, 3 three times.
        if (round == 1) {
          if (t.WaitFor(&gate) == 0) return;
        } else if (t.Sleep(0) == 0) {
          return;
        }
      }
    }));
    threads.back()->Activate();
  }
  // A task on the main thread between the bodies: the main thread's code counts as running too.
  LoggingTask mainSide(log, "main side");
  mainSide.action = [] {
    Running running;
    Running::Linger();
  };
  MMTheTaskManager->Add(&mainSide, 200);
  // Three passes run the rounds, the fourth lets the bodies return from their last sleep, and one
  // is left to spare.
  for (int pass = 0; pass < 5; ++pass) Pass();
  EXPECT_EQ(mostAtOnce.load(), 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
  for (auto& thread : threads) EXPECT_FALSE(MMTheTaskManager->IsListed(thread.get()));
}

TEST_F(StackThreadTest, ABodyCanPostCommandsThatRunInTheSamePass) {
  LoggingCommand command(&log, "command from the body");
  ScriptedStackThread thread(log, "poster", [&](ScriptedStackThread& t) {
    // Post only queues the command, so the body logs "posted" first; the command then runs ahead
    // of the task at 100.
    command.Post();
    t.Note("posted");
    t.Sleep(MMCooperativeThread::kNever);
  });
  LoggingTask after(log, "lower task");
  thread.Activate();
  MMTheTaskManager->Add(&after, 100);
  Pass();
  EXPECT_EQ(log, (Log{"poster: posted", "command from the body", "lower task"}));
  // The body is still in its endless sleep; this lets it return by itself instead of being unwound
  // on destruction.
  thread.Terminate();
}

}  // namespace

namespace {

TEST_F(StackThreadTest, ABodyCanTerminateAnotherStackThread) {
  std::vector<int> results;
  ScriptedStackThread worker(log, "worker", [&](ScriptedStackThread& t) {
    results.push_back(t.Sleep(MMCooperativeThread::kNever));
  });
  ScriptedStackThread boss(log, "boss", [&](ScriptedStackThread& t) {
    t.Sleep(0);  // the worker is waiting by now
    // The worker's body is resumed and finished from within the boss's own body, so one stack
    // thread has to be able to run another to its end.
    worker.Terminate();
    t.Note("terminated the worker");
  });
  boss.SetPriority(100);  // listed behind the worker, whose node it may still remove
  worker.Activate();
  boss.Activate();
  Pass();
  Pass();
  EXPECT_EQ(results, (std::vector<int>{0}));
  EXPECT_EQ(log, (Log{"boss: terminated the worker"}));
  EXPECT_FALSE(MMTheTaskManager->IsListed(&worker));
  EXPECT_FALSE(MMTheTaskManager->IsListed(&boss));
}

}  // namespace
