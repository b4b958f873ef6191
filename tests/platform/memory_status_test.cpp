/*
 * Checks how the text of /proc/meminfo, given in kB, becomes memory figures in bytes and a load in
 * percent. Made-up texts cover full, sparse, damaged and oversized input, and a last test asks the
 * running system.
 */
#include "platform/process/memory_status.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStatus, ParsesMeminfo) {
  const auto figures = plat::parse_meminfo(
      "MemTotal:        8000000 kB\n"
      "MemFree:          500000 kB\n"
      "MemAvailable:    2000000 kB\n"
      "SwapTotal:       1000000 kB\n"
      "SwapFree:         250000 kB\n"
      "CommitLimit:     5000000 kB\n"
      "Committed_AS:    3000000 kB\n");
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->total_physical, 8000000ull * 1024);
  EXPECT_EQ(figures->available_physical, 2000000ull * 1024);
  // Physical memory and swap together: 8000000 + 1000000 kB in total, 2000000 + 250000 kB
  // available.
  EXPECT_EQ(figures->total_page_file, 9000000ull * 1024);
  EXPECT_EQ(figures->available_page_file, 2250000ull * 1024);
  EXPECT_EQ(figures->total_virtual, 5000000ull * 1024);
  // The commit limit less what is committed: 5000000 - 3000000 kB.
  EXPECT_EQ(figures->available_virtual, 2000000ull * 1024);
  // 6000000 of 8000000 kB are in use.
  EXPECT_EQ(figures->load_percent, 75u);
}

TEST(MemoryStatus, OlderKernelsAndDamagedText) {
  const auto old = plat::parse_meminfo("MemTotal: 1000 kB\nMemFree: 400 kB\n");
  ASSERT_TRUE(old);
  // Without MemAvailable, MemFree stands in for it.
  EXPECT_EQ(old->available_physical, 400u * 1024);
  EXPECT_EQ(old->total_virtual, 1000u * 1024);
  EXPECT_FALSE(plat::parse_meminfo(""));
  EXPECT_FALSE(plat::parse_meminfo("MemTotal: lots\n"));
  EXPECT_FALSE(plat::parse_meminfo("MemTotalX: 5 kB\n"));
  // More available than there is counts as a load of 0, not as a negative one.
  const auto clamped = plat::parse_meminfo("MemTotal: 100 kB\nMemAvailable: 900 kB\n");
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->load_percent, 0u);
}

TEST(MemoryStatus, FiguresTooLargeToBeRealAreRefused) {
  // 2^54 kB is 2^64 bytes: taken as it stands, the total would wrap to 0.
  EXPECT_FALSE(plat::parse_meminfo("MemTotal: 18014398509481984 kB\nMemAvailable: 1 kB\n"));
  // An impossible swap figure is left out and the rest kept, while an impossible total refuses the
  // whole text.
  const auto huge_swap = plat::parse_meminfo("MemTotal: 1000 kB\nSwapTotal: 18014398509481984 kB\n");
  ASSERT_TRUE(huge_swap);
  EXPECT_EQ(huge_swap->total_page_file, 1000u * 1024);
}

TEST(MemoryStatus, TheSystemAnswers) {
  plat::SystemMemoryStatus system;
  const auto figures = system.query();
  ASSERT_TRUE(figures);
  EXPECT_GT(figures->total_physical, 0u);
  EXPECT_LE(figures->available_physical, figures->total_physical);
}

}  // namespace
