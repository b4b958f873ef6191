#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "heap_resource_test_user.h"
#include "platform/headless/headless_platform.h"

namespace {

class HeapResourceUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget);
    MMResourceHeap::SetClock(0);
  }
  void TearDown() override { MMResourceHeap::SetByteBudget(MMResourceHeap::kDefaultByteBudget); }
};

TEST_F(HeapResourceUsers, HandlesCountUses) {
  TestItemsUser user("pictures", {8, 8, 8});
  MMUseTable& table = user.table();
  {
    MMResourceHandle first(&table, 1);
    EXPECT_EQ(table.UseCount(1), 1);
    EXPECT_NE(user.heap().Flags(1) & MMResourceHeap::kUsed, 0);
    MMResourceHandle copy = first;
    EXPECT_EQ(table.UseCount(1), 2);
    copy.Assign(&table, 2);
    EXPECT_EQ(table.UseCount(1), 1);
    EXPECT_EQ(table.UseCount(2), 1);
    // Assigned to the item it holds, the item stays used throughout.
    MMResourceHandle& same = first;
    first = same;
    first.Assign(&table, 1);
    EXPECT_EQ(table.UseCount(1), 1);
  }
  EXPECT_EQ(table.UseCount(1), 0);
  EXPECT_EQ(table.UseCount(2), 0);
  EXPECT_EQ(user.heap().Flags(1) & MMResourceHeap::kUsed, 0);
}

// An id whose index lies past the table (data can hold any) gives an empty handle and counts nothing.
TEST_F(HeapResourceUsers, IndexesOutsideTheTableGiveEmptyHandles) {
  TestItemsUser user("pictures", {8, 8});
  for (std::int16_t index : {std::int16_t{2}, std::int16_t{0x3FFF}, std::int16_t{-1}}) {
    MMResourceHandle handle(&user.table(), index);
    EXPECT_TRUE(handle.IsEmpty()) << index;
    EXPECT_EQ(handle.Index(), -1) << index;
  }
  MMResourceHandle held(&user.table(), 0);
  held.Assign(&user.table(), 5);
  EXPECT_TRUE(held.IsEmpty());
  EXPECT_EQ(user.table().UseCount(0), 0);
  MMNullUseTable none;
  EXPECT_TRUE(MMResourceHandle(&none, 0).IsEmpty());
}

TEST_F(HeapResourceUsers, LoadAllUsedReadsUsedItemsUnderTheBusyCursor) {
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create({}, error);
  ASSERT_TRUE(platform) << error;
  auto cursors = std::make_unique<MMCursorManager>(platform->cursor());
  MMTheCursorManager = cursors.get();

  TestItemsUser user("pictures", {8, 8, 8});
  MMResourceHandle used(&user.table(), 1);
  EXPECT_TRUE(MMResourceUser::LoadAllUsed());
  EXPECT_TRUE(user.Holds(1));
  EXPECT_FALSE(user.heap().IsLoaded(0));
  EXPECT_FALSE(user.AnyLocked());
  EXPECT_EQ(user.busy_during_read, 1);
  EXPECT_EQ(cursors->BusyCount(), 0);

  // A second load finds the item in memory and reads nothing.
  EXPECT_TRUE(MMResourceUser::LoadAllUsed());
  EXPECT_EQ(user.reads[1], 1);

  used.Assign(nullptr, -1);
  MMResourceUser::PurgeAllUnused();
  EXPECT_FALSE(user.heap().IsLoaded(1));
  EXPECT_FALSE(user.heap().IsPurged(1));
  MMTheCursorManager = nullptr;
}

// Five items of 100 bytes under a budget of 300: the scene that needs items 3 and 4 pushes out the two least
// recently used, and the next scene that needs item 0 reads it again.
TEST_F(HeapResourceUsers, PurgedItemsAreReadAgainWhenUsed) {
  MMResourceHeap::SetByteBudget(300);
  TestItemsUser user("sounds", {100, 100, 100, 100, 100});
  auto scene = [&](std::vector<std::int16_t> items) {
    std::vector<MMResourceHandle> handles;
    for (std::int16_t item : items) handles.emplace_back(&user.table(), item);
    EXPECT_TRUE(MMResourceUser::LoadAllUsed());
    for (std::int16_t item : items) EXPECT_TRUE(user.Holds(item)) << item;
  };
  scene({0, 1, 2});
  scene({3, 4});
  EXPECT_TRUE(user.heap().IsPurged(0));
  EXPECT_TRUE(user.heap().IsPurged(1));
  EXPECT_TRUE(user.heap().IsLoaded(2));
  EXPECT_LE(MMResourceHeap::BytesInUse(), 300u);
  scene({0});
  EXPECT_EQ(user.reads[0], 2);
  EXPECT_EQ(user.reads[3], 1);
  EXPECT_TRUE(user.heap().IsPurged(2));  // the oldest left
}

TEST_F(HeapResourceUsers, AFailedLoadRollsBack) {
  TestItemsUser first("first", {8, 8});
  TestItemsUser second("second", {8});
  TestItemsUser third("third", {8});
  MMResourceHandle a(&first.table(), 0);
  MMResourceHandle b(&second.table(), 0);
  MMResourceHandle c(&third.table(), 0);
  second.refuse_memory = true;
  EXPECT_FALSE(MMResourceUser::LoadAllUsed());
  EXPECT_EQ(first.reads[0], 0);  // finished with failure: not read, memory given back
  EXPECT_FALSE(first.heap().IsLoaded(0));
  EXPECT_FALSE(third.heap().IsLoaded(0));  // never asked
  EXPECT_FALSE(first.AnyLocked() || second.AnyLocked() || third.AnyLocked());

  second.refuse_memory = false;
  first.fail_reads = true;
  EXPECT_TRUE(MMResourceUser::LoadAllUsed());  // every user got its memory; the owner sees the read at lock
  EXPECT_FALSE(first.heap().IsLoaded(0));      // a failed read does not leave an item of garbage
  EXPECT_TRUE(third.Holds(0));
}

TEST_F(HeapResourceUsers, AtMostTwentyUsers) {
  std::vector<std::unique_ptr<TestItemsUser>> users;
  for (int i = MMResourceUser::RegisteredCount(); i < MMResourceUser::kMaxUsers; ++i) {
    users.push_back(std::make_unique<TestItemsUser>("user", std::vector<std::size_t>{4}));
  }
  EXPECT_EQ(MMResourceUser::RegisteredCount(), MMResourceUser::kMaxUsers);
  TestItemsUser extra("extra", {4});
  EXPECT_FALSE(extra.Register());
  users.pop_back();
  EXPECT_TRUE(extra.Register());
}

}  // namespace
