#include "preschool/core/memory/global_memory.h"

#include <gtest/gtest.h>

namespace pebbrin {
namespace {

TEST(GlobalMemory, ZeroSizesAndNullHandlesDoNothing) {
  global_memory memory;
  EXPECT_EQ(memory.checked_global_alloc(kGlobalZeroInit, 0), 0u);
  EXPECT_EQ(memory.checked_global_lock(0), nullptr);
  EXPECT_EQ(memory.checked_global_unlock(0), 0u);
  EXPECT_EQ(memory.checked_global_free(0), 0u);
  EXPECT_EQ(memory.checked_global_lock(1234), nullptr);
  EXPECT_EQ(memory.blocks(), 0u);
}

TEST(GlobalMemory, ALockedBlockIsKeptUntilItsLastUnlock) {
  global_memory memory;
  const global_handle handle = memory.checked_global_alloc(kGlobalZeroInit, 100);
  ASSERT_NE(handle, 0u);
  std::uint8_t* first = memory.checked_global_lock(handle);
  std::uint8_t* second = memory.checked_global_lock(handle);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[99], 0);
  EXPECT_EQ(memory.lock_count(handle), 2u);
  EXPECT_EQ(memory.checked_global_free(handle), handle);  // still locked: kept
  EXPECT_EQ(memory.checked_global_unlock(handle), 1u);
  EXPECT_EQ(memory.checked_global_unlock(handle), 0u);
  EXPECT_EQ(memory.checked_global_unlock(handle), 0u);  // no lock left to lower
  EXPECT_EQ(memory.checked_global_free(handle), 0u);
  EXPECT_EQ(memory.blocks(), 0u);
  EXPECT_EQ(memory.checked_global_lock(handle), nullptr);  // a freed handle reaches nothing
  EXPECT_NE(memory.checked_global_alloc(0, 1), handle);
}

}  // namespace
}  // namespace pebbrin
