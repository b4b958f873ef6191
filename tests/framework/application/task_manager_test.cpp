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

TEST_F(SchedulerTest, ATaskAddedDuringAPassStepsAfterTheRunningOne) {
  LoggingTask urgent(log, "urgent"), a(log, "a"), b(log, "b");
  a.action = [&] {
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
  Log expected;
};

class RemovalDuringAPass : public SchedulerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringAPass, LeavesEveryOtherTaskStepping) {
  LoggingTask a(log, "a"), b(log, "b"), c(log, "c");
  LoggingTask* tasks[] = {&a, &b, &c};
  LoggingTask* victim = tasks[GetParam().victim];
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

INSTANTIATE_TEST_SUITE_P(Victims, RemovalDuringAPass,
                         ::testing::Values(RemovalCase{"after", 2, {"a", "b", "c aborted", "a", "b"}},
                                           RemovalCase{"running", 1, {"a", "b", "b aborted", "c", "a", "c"}},
                                           RemovalCase{"before", 0, {"a", "b", "a aborted", "c", "b", "c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moving a task during a pass puts it in its new place for the next pass; in this pass it steps once, whether
// it had stepped already, is the one stepping, or has yet to step.
TEST_F(SchedulerTest, ATaskMovedDuringAPassStepsOnceInIt) {
  const struct {
    const char* moved;
    Log first_pass;
    Log next_pass;
  } cases[] = {
      {"a",
       {"a", "b", "c"},
       {"b", "c", "a"}},  // a had stepped: it lands behind c and waits for the next pass
      {"b", {"a", "b", "c"}, {"a", "c", "b"}},  // the running task moves itself below c
      {"c", {"a", "b", "c"}, {"a", "b", "c"}},  // c has yet to step: it steps once, at its new place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    MMTaskManager manager;
    MMTaskManager* const saved = MMTheTaskManager;
    MMTheTaskManager = &manager;
    log.clear();
    LoggingTask a(log, "a"), b(log, "b"), last(log, "c");
    LoggingTask* const named = std::string(c.moved) == "a" ? &a : std::string(c.moved) == "b" ? &b : &last;
    bool moved = false;
    b.action = [&] {
      if (!moved) MMTheTaskManager->SetPriority(named, 50);
      moved = true;
    };
    MMTheTaskManager->Add(&a, 300);
    MMTheTaskManager->Add(&b, 200);
    MMTheTaskManager->Add(&last, 100);
    Pass();
    EXPECT_EQ(log, c.first_pass);
    log.clear();
    Pass();
    EXPECT_EQ(log, c.next_pass);
    MMTheTaskManager = saved;
  }
}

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
  bool open = false;
};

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
  gate.Unblock();
  EXPECT_EQ(gate.BlockCount(), 0);
  gate.Block();
  gate.Block();
  EXPECT_EQ(gate.Evaluate(), 0);
  std::unique_ptr<MMCommand> unblock(gate.MakeUnblockCommand());
  ASSERT_NE(unblock, nullptr);
  EXPECT_STREQ(unblock->Name(), "Unblock gate");
  unblock->Post();
  unblock->Post();
  Pass();
  EXPECT_EQ(gate.BlockCount(), 0);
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
