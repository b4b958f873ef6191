#include <gtest/gtest.h>

#include "framework/tasks/mm_cooperative_thread.h"
#include "task_test_support.h"

namespace {

using Log = std::vector<std::string>;

// A thread whose body runs a scripted action per step and logs the state it saw.
class ScriptedThread : public MMLightweightThread {
 public:
  ScriptedThread(Log& log, const char* name) : MMLightweightThread(name), log_(log) {}
  int Body() override {
    log_.push_back(std::string(Name()) + " state " + std::to_string(GetState()));
    return action ? action(*this) : 1;
  }
  void OnBlock() override { log_.push_back("block"); }
  void OnUnblock() override { log_.push_back("unblock"); }
  std::function<int(ScriptedThread&)> action;

 private:
  Log& log_;
};

TEST_F(SchedulerTest, SleepWakesAtTheExactTime) {
  ScriptedThread thread(log, "t");
  thread.action = [](ScriptedThread& t) {
    t.Sleep(100);
    return 1;
  };
  clock.now = 1000;
  thread.Activate();
  EXPECT_EQ(thread.GetState(), MMCooperativeThread::kActive);
  Pass();  // first step at 1000: sleeps until 1100
  EXPECT_EQ(thread.WakeTime(), 1100);
  clock.now = 1099;
  Pass();
  clock.now = 1100;
  Pass();
  EXPECT_EQ(log, (Log{"t state 1", "t state 2"}));
}

TEST_F(SchedulerTest, ASemaphoreOpenedInAPassWakesTheThreadInTheNext) {
  MMManualSemaphore gate("gate");
  gate.Block();
  ScriptedThread waiter(log, "waiter");
  int steps = 0;
  waiter.action = [&](ScriptedThread& t) {
    if (++steps == 1) t.WaitFor(&gate);
    return 1;
  };
  waiter.SetPriority(100);
  std::unique_ptr<MMCommand> unblock(gate.MakeUnblockCommand());
  LoggingTask opener(log, "opener", 1);
  waiter.Activate();
  Pass();  // the waiter starts waiting on the closed gate
  MMTheTaskManager->Add(&opener, 300);
  opener.action = [&] { unblock->Post(); };  // performs at 299, still in this pass
  Pass();
  EXPECT_EQ(gate.BlockCount(), 0);
  EXPECT_EQ(steps, 1);  // the state seen in this pass was closed
  Pass();
  EXPECT_EQ(steps, 2);
}

TEST_F(SchedulerTest, ANewSemaphoreCountsAsOpenBeforeItsFirstEvaluation) {
  ScriptedThread waiter(log, "w");
  waiter.Activate();
  Pass();
  MMManualSemaphore fresh("fresh");
  fresh.Block();
  waiter.WaitFor(&fresh);
  EXPECT_EQ(waiter.IsReady(), 1);  // state 2 until the pass re-evaluates it
  Pass();
  EXPECT_EQ(waiter.IsReady(), 0);
}

TEST_F(SchedulerTest, BlockAndUnblockAreNotifiedOnceEachOnAChange) {
  ScriptedThread thread(log, "t");
  int steps = 0;
  thread.action = [&](ScriptedThread& t) {
    if (++steps == 1) t.Sleep(MMCooperativeThread::kNever);
    return 1;
  };
  thread.Activate();
  Pass();  // state 1 while stepping: no notification yet
  thread.Sleep(MMCooperativeThread::kNever);
  thread.Sleep(MMCooperativeThread::kNever);
  thread.WaitFor(nullptr);  // still waits forever
  thread.Sleep(0);
  thread.Sleep(5);
  // The first step ran in state 1, so its wait was not notified; only the later change is.
  EXPECT_EQ(log, (Log{"t state 1", "unblock"}));
}

TEST_F(SchedulerTest, SleepNeverFromARunningThreadBlocksThenSleepZeroUnblocks) {
  ScriptedThread thread(log, "t");
  thread.Activate();
  Pass();
  Pass();
  log.clear();
  thread.Sleep(MMCooperativeThread::kNever);
  thread.Sleep(MMCooperativeThread::kNever);
  thread.Sleep(0);
  thread.Sleep(0);
  EXPECT_EQ(log, (Log{"block", "unblock"}));
}

TEST_F(SchedulerTest, TerminateInEachState) {
  // Never stepped: the body never runs.
  ScriptedThread fresh(log, "fresh");
  fresh.Activate();
  fresh.Terminate();
  Pass();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fresh.GetState(), MMCooperativeThread::kInactive);

  // Running: one last step in the terminating state.
  ScriptedThread running(log, "running");
  running.Activate();
  Pass();
  running.Terminate();
  EXPECT_EQ(log, (Log{"running state 1", "running state 3"}));
  EXPECT_EQ(running.GetState(), MMCooperativeThread::kInactive);
  EXPECT_FALSE(MMTheTaskManager->IsListed(&running));

  // Inactive: nothing at all.
  log.clear();
  running.Terminate();
  EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, AThreadWhoseBodyReturnsZeroIsDropped) {
  ScriptedThread thread(log, "t");
  thread.action = [](ScriptedThread&) { return 0; };
  thread.Activate();
  Pass();
  Pass();
  EXPECT_EQ(log, (Log{"t state 1"}));
  EXPECT_EQ(thread.GetState(), MMCooperativeThread::kInactive);
  EXPECT_FALSE(MMTheTaskManager->IsListed(&thread));
}

TEST_F(SchedulerTest, SetPriorityReordersAListedThread) {
  ScriptedThread a(log, "a"), b(log, "b");
  a.Activate();
  b.Activate();
  Pass();
  log.clear();
  b.SetPriority(500);
  Pass();
  EXPECT_EQ(log, (Log{"b state 2", "a state 2"}));
  EXPECT_EQ(b.Priority(), 500);
}

TEST(ThreadNames, EmptyNamesGetDefaults) {
  Log log;
  EXPECT_STREQ(ScriptedThread(log, "").Name(), "some lightweight thread");
}

}  // namespace
