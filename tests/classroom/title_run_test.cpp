// The title-run harness itself: a timed check whose time the run never reaches fails the test, and so does a
// run that goes on past the time by which the program was to end by itself; a run cut by its watchdog is
// named.
#include "title_run.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <thread>

namespace {

TEST(TitleRunHarness, ARunThatEndsBeforeATimedCheckFailsTheTest) {
  TitleRun run;
  auto& app = run.Make("", 1000);
  bool early = false;
  app.checks = {{100, [&] { early = true; }}, {5000, [] {}}};
  EXPECT_NONFATAL_FAILURE(run.Run(), "the check at 5000 ms never ran");
  EXPECT_TRUE(early);
}

TEST(TitleRunHarness, ARunThatReachesEveryCheckPasses) {
  TitleRun run;
  auto& app = run.Make("", 1000);
  int ran = 0;
  app.checks = {{100, [&] { ++ran; }}, {900, [&] { ++ran; }}};
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ran, 2);
}

TEST(TitleRunHarness, ARunThatGoesOnPastItsEndFailsTheTest) {
  TitleRun run;
  auto& app = run.Make("", 1000);
  app.MustEndBefore(500, "the program went on");
  EXPECT_NONFATAL_FAILURE(run.Run(), "the program went on");
}

TEST(TitleRunHarness, ARunThatEndsInTimePasses) {
  TitleRun run;
  auto& app = run.Make("300 close\n", 5000);
  app.MustEndBefore(1000, "the program went on");
  EXPECT_EQ(run.Run(), 1);
}

TEST(TitleRunHarnessDeathTest, ARunCutByItsWatchdogIsNamedWithItsTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const testing_titles::RunWatchdog dog("the classroom title", std::chrono::milliseconds(50));
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      },
      "watchdog: the classroom title in TitleRunHarnessDeathTest.ARunCutByItsWatchdogIsNamedWithItsTest did "
      "not "
      "finish");
}

}  // namespace
