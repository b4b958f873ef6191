/*
 * Checks the order in which the task manager steps its tasks, and what that order becomes when
 * tasks are added, moved, removed or finished while a pass is running. Tasks and commands write
 * their names into the fixture's shared `log`, Pass() runs the list once, and the log is then
 * compared with the expected sequence. A task's `action` is the hook through which a test changes
 * the list from inside a step. The later tests cover semaphores, whose state is settled before the
 * steps of a pass, and the default names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/tasks/mm_semaphore.h"
#include "task_test_support.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(SchedulerTest, HigherPrioritiesFirstEqualOnesInArrivalOrder) {
  LoggingTask first(log, "first 200"), low(log, "100"), second(log, "second 200");
  MMTheTaskManager->Add(&first, 200);
  MMTheTaskManager->Add(&low, 100);
  MMTheTaskManager->Add(&second, 200);
  Pass();
  EXPECT_EQ(log, (Log{"first 200", "second 200", "100"}));
}

// `urgent` outranks `a`, but `a` is already running when it is added, so it goes in right behind
// `a` and still steps ahead of `b` in the same pass.
TEST_F(SchedulerTest, ATaskAddedDuringAPassStepsAfterTheRunningOne) {
  LoggingTask urgent(log, "urgent"), a(log, "a"), b(log, "b");
  a.action = [&] {
    // `a` steps in both passes, so without this check the second one would add `urgent` again.
    if (!MMTheTaskManager->IsListed(&urgent)) MMTheTaskManager->Add(&urgent, 30000);
  };
  MMTheTaskManager->Add(&a, 200);
  MMTheTaskManager->Add(&b, 100);
  Pass();
  EXPECT_EQ(log, (Log{"a", "urgent", "b"}));
  log.clear();
  Pass();
  // The node keeps the place it was given: the list is in order again only once it is re-sorted by its users.
  EXPECT_EQ(log, (Log{"a", "urgent", "b"}));
}

// A command posted from inside a step gets one less than the poster's priority, here 200 - 1 =
// 199, so it cannot run ahead of tasks already listed at 199.
TEST_F(SchedulerTest, CommandPriorityDependsOnWhoPostsIt) {
  LoggingCommand fromThread(&log, "posted inside");
  LoggingCommand fromInput(&log, "posted outside");
  LoggingTask poster(log, "poster 200", 1), other(log, "other 199"), thread(log, "thread 25000");
  poster.action = [&] { fromThread.Post(); };
  MMTheTaskManager->Add(&thread, 25000);
  MMTheTaskManager->Add(&poster, 200);
  MMTheTaskManager->Add(&other, 199);
  fromInput.Post();  // outside a pass: 30000, ahead of every thread
  Pass();
  // The inside command gets 199 and lands behind the listed 199, in the same pass.
  EXPECT_EQ(log, (Log{"posted outside", "thread 25000", "poster 200", "other 199", "posted inside"}));
}

// Each Post() queues its own copy, which runs once and is gone; the second pass therefore logs
// nothing.
TEST_F(SchedulerTest, PostingTwiceQueuesTwoCopies) {
  LoggingCommand command(&log, "copy");
  command.Post();
  command.Post();
  Pass();
  EXPECT_EQ(log, (Log{"copy", "copy"}));
  log.clear();
  Pass();
  EXPECT_TRUE(log.empty());
}

// The third constructor argument lets the task finish after one step. The manager then unlists it
// without destroying it, so the test can still ask about the object on its stack.
TEST_F(SchedulerTest, AFinishedTaskIsDroppedButLivesOn) {
  LoggingTask once(log, "once", 1);
  MMTheTaskManager->Add(&once, 10);
  Pass();
  Pass();
  EXPECT_EQ(log, (Log{"once"}));
  EXPECT_FALSE(MMTheTaskManager->IsListed(&once));
}

TEST_F(SchedulerTest, RemoveCallsAbortOutsideAPass) {
  LoggingTask task(log, "t");
  MMTheTaskManager->Add(&task, 10);
  MMTheTaskManager->Remove(&task);
  Pass();
  EXPECT_EQ(log, (Log{"t aborted"}));
}

// Removal during a pass is safe for every listed task: after the running one, the running one itself, before
// it.
struct RemovalCase {
  const char* name;
  int victim;  // index into {a, b, c}, listed in that order; b is the remover
  // The log of two passes together: the victim may still step in the first one, but is missing
  // from the second.
  Log expected;
};

class RemovalDuringAPass : public SchedulerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringAPass, LeavesEveryOtherTaskStepping) {
  LoggingTask a(log, "a"), b(log, "b"), c(log, "c");
  LoggingTask* tasks[] = {&a, &b, &c};
  LoggingTask* victim = tasks[GetParam().victim];
  // `b` steps again in the second pass unless it removed itself, so it first checks that the
  // victim is still listed.
  b.action = [&] {
    if (MMTheTaskManager->IsListed(victim)) MMTheTaskManager->Remove(victim);
  };
  MMTheTaskManager->Add(&a, 300);
  MMTheTaskManager->Add(&b, 200);
  MMTheTaskManager->Add(&c, 100);
  Pass();
  Pass();
  EXPECT_EQ(log, GetParam().expected);
  EXPECT_FALSE(MMTheTaskManager->IsListed(victim));
}

// The last argument turns each case's `name` into the test's suffix; GoogleTest requires these to
// be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Victims, RemovalDuringAPass,
                         ::testing::Values(RemovalCase{"after", 2, {"a", "b", "c aborted", "a", "b"}},
                                           RemovalCase{"running", 1, {"a", "b", "b aborted", "c", "a", "c"}},
                                           RemovalCase{"before", 0, {"a", "b", "a aborted", "c", "b", "c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, SetPriorityDuringAPassMovesTheTask) {
  LoggingTask a(log, "a"), b(log, "b"), c(log, "c");
  // Limits the move to the first pass, so that the second one shows the settled order.
  bool moved = false;
  b.action = [&] {
    if (!moved) MMTheTaskManager->SetPriority(&a, 50);  // a is before the running node
    moved = true;
  };
  MMTheTaskManager->Add(&a, 300);
  MMTheTaskManager->Add(&b, 200);
  MMTheTaskManager->Add(&c, 100);
  Pass();
  EXPECT_EQ(log, (Log{"a", "b", "c", "a"}));  // the moved node lands behind c and steps once more
  log.clear();
  Pass();
  EXPECT_EQ(log, (Log{"b", "c", "a"}));
}

// The step both moves the task from 300 to 10, behind `other`, and finishes it. The pass reaches
// the new place later but must not step it there, so "self" appears once.
TEST_F(SchedulerTest, ATaskThatMovesItselfAndFinishesIsNotSteppedAgain) {
  LoggingTask self(log, "self", 1), other(log, "other");
  self.action = [&] { MMTheTaskManager->SetPriority(&self, 10); };
  MMTheTaskManager->Add(&self, 300);
  MMTheTaskManager->Add(&other, 200);
  Pass();
  Pass();
  EXPECT_EQ(log, (Log{"self", "other", "other"}));
  EXPECT_FALSE(MMTheTaskManager->IsListed(&self));
}

class Flag : public MMSemaphore {
 public:
  Flag() : MMSemaphore("flag") {}
  int Evaluate() override { return open ? 1 : 0; }
  // Changing this does not change State() until the manager next calls Evaluate().
  bool open = false;
};

// `opener` raises the flag before `reader` steps, yet `reader` still sees 0 in the first pass,
// because the state was fixed before any step. The second pass evaluates again and gives 1.
TEST_F(SchedulerTest, SemaphoresAreEvaluatedOnceBeforeTheTasksStep) {
  Flag flag;
  EXPECT_EQ(flag.State(), 2);  // open until the first evaluation
  std::vector<int> seen;
  LoggingTask opener(log, "opener"), reader(log, "reader");
  opener.action = [&] { flag.open = true; };
  reader.action = [&] { seen.push_back(flag.State()); };
  MMTheTaskManager->Add(&opener, 200);
  MMTheTaskManager->Add(&reader, 100);
  Pass();
  Pass();
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST_F(SchedulerTest, ManualSemaphoreAndItsUnblockCommand) {
  MMManualSemaphore gate("gate");
  EXPECT_STREQ(MMManualSemaphore("").Name(), "manual semaphore");
  // Unblocking a gate that is not blocked leaves the count at 0 rather than taking it below.
  gate.Unblock();
  EXPECT_EQ(gate.BlockCount(), 0);
  gate.Block();
  gate.Block();
  EXPECT_EQ(gate.Evaluate(), 0);
  std::unique_ptr<MMCommand> unblock(gate.MakeUnblockCommand());
  ASSERT_NE(unblock, nullptr);
  EXPECT_STREQ(unblock->Name(), "Unblock gate");
  // Two posts queue two copies, which undo the two Block() calls.
  unblock->Post();
  unblock->Post();
  Pass();
  EXPECT_EQ(gate.BlockCount(), 0);
  // "Unblock " and this name would make 8 + 42 = 50 characters; the command's name is cut to 31.
  MMManualSemaphore longName("a name that is much longer than thirty-one");
  std::unique_ptr<MMCommand> cut(longName.MakeUnblockCommand());
  EXPECT_EQ(std::string(cut->Name()).size(), 31u);
}

TEST(TaskNames, EmptyNamesGetDefaults) {
  std::vector<std::string> log;
  EXPECT_STREQ(LoggingTask(log, "").Name(), "some task");
  EXPECT_STREQ(LoggingCommand(&log, "").Name(), "some command");
}

}  // namespace
