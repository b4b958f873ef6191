/*
 * Checks the start-up sequence: sixteen steps run in a fixed order, and shutdown or a failure
 * undoes the completed ones in reverse. TestApp writes a line to the log for each step and undo,
 * and can be told to fail at a given one, so most tests compare that log with a slice of the two
 * lists below. The other tests cover the error code, a second running instance and the lookup of
 * items in comma-separated strings.
 */
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "tests/case_name.h"

namespace {

// In the order of execution. The failure tests count steps from 1, so step n is element n - 1.
const Log kAllInits = {"InitSystem",   "InitHeap",         "InitListHeap", "InitDirectories",
                       "InitFonts",    "InitWindows",      "InitCursors",  "InitScripts",
                       "InitPictures", "InitSounds",       "InitMovies",   "InitPalette",
                       "InitCanvas",   "InitAccelerators", "InitScenes",   "InitTitleObjects"};
// The same steps as kAllInits from last to first. A step added to one list needs its partner at
// the mirrored place in the other.
const Log kAllUninitsReversed = {
    "UninitTitleObjects", "UninitScenes",   "UninitAccelerators", "UninitCanvas",
    "UninitPalette",      "UninitMovies",   "UninitSounds",       "UninitPictures",
    "UninitScripts",      "UninitCursors",  "UninitWindows",      "UninitFonts",
    "UninitDirectories",  "UninitListHeap", "UninitHeap",         "UninitSystem"};

// Returns the log without the lines that begin with prefix; the order of the rest is kept.
Log Without(const Log& log, const std::string& prefix) {
  Log kept;
  for (const auto& line : log) {
    // rfind with position 0 can match only at the very start of the line, so "Init" does not
    // remove "UninitFonts".
    if (line.rfind(prefix, 0) != 0) kept.push_back(line);
  }
  return kept;
}

// Keeps only the step and undo lines, so that scene messages logged in between do not disturb the
// comparison.
Log StepsOnly(const Log& log) {
  Log steps;
  for (const auto& line : log) {
    if (line.rfind("Init", 0) == 0 || line.rfind("Uninit", 0) == 0) steps.push_back(line);
  }
  return steps;
}

TEST(ApplicationStartup, RunsTheSixteenStepsThenUndoesThemInReverseAtQuit) {
  auto platform = MakeHeadless(640, 480, 200);  // the window is closed at 200 ms
  Log log;
  TestApp app(*platform, log);
  EXPECT_EQ(app.State(), MMApplication::kConstructed);
  EXPECT_EQ(app.Run(), 1);
  Log expected = kAllInits;
  expected.insert(expected.end(), kAllUninitsReversed.begin(), kAllUninitsReversed.end());
  EXPECT_EQ(StepsOnly(log), expected);
  EXPECT_EQ(app.State(), MMApplication::kDone);
  EXPECT_EQ(app.ErrorCode(), 0);
  EXPECT_TRUE(platform->boxes().empty());
  // The first frame entered the first scene; shutdown let it exit.
  EXPECT_EQ(Without(Without(log, "Init"), "Uninit"), (Log{"A enter", "load used", "A exit", "purge unused"}));
  // The globals that start-up filled must be null again, or a later test in this process would
  // begin with stale pointers.
  EXPECT_EQ(MMTheTaskManager, nullptr);
  EXPECT_EQ(MMDefaultHeap, nullptr);
  EXPECT_EQ(MMTheCursorManager, nullptr);
}

// A failing step, counted from 1, with the code it sets and the code the application must report
// afterwards.
struct FailureCase {
  int step;
  std::int16_t code;  // what the step sets; 0 for steps without a code
  std::int16_t expectedCode;
};

class ApplicationStartupFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ApplicationStartupFailure, UndoesTheStepsBeforeItInReverseAndReportsTheCode) {
  const FailureCase c = GetParam();
  auto platform = MakeHeadless();
  Log log;
  TestApp app(*platform, log);
  app.FailAt(c.step, c.code);
  EXPECT_EQ(app.Run(), 0);
  // The failing step logs its own line too, so c.step lines are expected. For step 4 they end with
  // InitDirectories.
  Log expected(kAllInits.begin(), kAllInits.begin() + c.step);
  // Starts at the step before the failing one, which is not undone itself. For step 4 the index
  // runs 2, 1, 0 and gives UninitListHeap, UninitHeap, UninitSystem; for step 1 it starts at -1
  // and nothing is undone. substr(4) cuts off "Init".
  for (int undo = c.step - 2; undo >= 0; --undo) expected.push_back("Uninit" + kAllInits[undo].substr(4));
  EXPECT_EQ(StepsOnly(log), expected);
  EXPECT_EQ(app.ErrorCode(), c.expectedCode);
  EXPECT_EQ(app.State(), MMApplication::kDone);
  // The user gets exactly one message box, even when the step set no code and the text ends in 0.
  ASSERT_EQ(platform->boxes().size(), 1u);
  EXPECT_EQ(platform->boxes()[0].first.text, "Start-up error " + std::to_string(c.expectedCode));
  EXPECT_EQ(MMTheTaskManager, nullptr);
  EXPECT_EQ(MMDefaultHeap, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ApplicationStartupFailure,
    ::testing::Values(FailureCase{1, 1, 1}, FailureCase{2, 1, 1}, FailureCase{4, 4, 4}, FailureCase{5, 0, 0},
                      FailureCase{6, 2, 2}, FailureCase{8, 6, 6}, FailureCase{9, 7, 7}, FailureCase{10, 8, 8},
                      FailureCase{11, 11, 11}, FailureCase{12, 0, 0}, FailureCase{13, 1, 1},
                      FailureCase{15, 0, 0}, FailureCase{16, 0, 0}),
    [](const auto& info) {
      return testing_names::case_name(info.index, "step" + std::to_string(info.param.step));
    });

TEST(ApplicationStartup, AFailedUndoStopsTheRemainingUndoSteps) {
  auto platform = MakeHeadless();
  Log log;
  TestApp app(*platform, log);
  app.FailAt(8, MMApplication::kErrorScripts);
  app.FailUndoAt("UninitFonts");
  EXPECT_EQ(app.Run(), 0);
  Log expected(kAllInits.begin(), kAllInits.begin() + 8);
  // Step 8 fails, so the undo begins at step 7. UninitFonts logs its line and then fails, and the
  // four steps below it are never undone.
  expected.insert(expected.end(), {"UninitCursors", "UninitWindows", "UninitFonts"});
  EXPECT_EQ(StepsOnly(log), expected);
  // The rest was never undone: clean up what the test's process still holds.
  delete MMTheTaskManager;
  MMTheTaskManager = nullptr;
  // MMDefaultHeap is cast to the concrete heap type so that delete destroys the right class.
  delete static_cast<MMSafeHeap*>(MMDefaultHeap);
  MMDefaultHeap = nullptr;
  MMListNodeHeap = nullptr;
}

TEST(ApplicationStartup, TheFirstErrorCodeSticks) {
  auto platform = MakeHeadless();
  Log log;
  TestApp app(*platform, log);
  app.SetErrorCode(4);
  app.SetErrorCode(2);
  // The second call is ignored, so an error that follows from the first cannot hide it.
  EXPECT_EQ(app.ErrorCode(), 4);
}

TEST(ApplicationStartup, AScreenTooSmallForTheCanvasFailsWithError2) {
  plat::headless::HeadlessConfig config;
  // 320 by 200 cannot hold the 640 by 480 canvas.
  config.caps.screen_width = 320;
  config.caps.screen_height = 200;
  std::string error;
  auto platform = plat::headless::HeadlessPlatform::create(config, error);
  ASSERT_NE(platform, nullptr);
  Log log;
  TestApp app(*platform, log);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.ErrorCode(), MMApplication::kErrorWindows);
}

TEST(ApplicationStartup, ASecondInstanceShowsNothingAndTheFirstComesToTheFront) {
  auto first = MakeHeadless();
  Log firstLog;
  TestApp running(*first, firstLog);
  MMCurrentApplication = &running;
  MMTheApplicationClock = &running;
  ASSERT_EQ(running.Startup(), 1);
  running.RunOnce();
  ASSERT_TRUE(running.IsActive());
  // A window that still counts itself active may be covered or minimised all the same: it is raised.
  {
    // Both applications share the process-wide globals, so the first one's values are put back
    // when this scope ends. Declared first, it is destroyed last, after the second application has
    // gone.
    SavedGlobals saved;
    auto second = MakeHeadless();
    Log secondLog;
    TestApp another(*second, secondLog);
    EXPECT_EQ(another.Run(), 0);
    EXPECT_EQ(another.ErrorCode(), MMApplication::kErrorAnotherInstance);
    EXPECT_EQ(second->brought_to_front(), 0) << "the second copy raises no window of its own";
  }
  EXPECT_EQ(first->brought_to_front(), 0) << "the request arrives through the event loop";
  running.RunOnce();
  running.RunOnce();
  EXPECT_EQ(first->brought_to_front(), 1);
  EXPECT_TRUE(running.IsActive());

  running.Deactivate();  // as the window does when the program loses the focus
  ASSERT_FALSE(running.IsActive());

  {
    SavedGlobals saved;  // the second copy stands for another process
    auto second = MakeHeadless();
    Log secondLog;
    TestApp another(*second, secondLog);
    EXPECT_EQ(another.Run(), 0);
    EXPECT_EQ(another.ErrorCode(), MMApplication::kErrorAnotherInstance);
    // Unlike the other start-up failures, this one ends without a message box.
    EXPECT_TRUE(second->boxes().empty());
    // The second copy gets as far as InitWindows, the sixth step. That step fails, so the undo
    // begins with UninitFonts.
    EXPECT_EQ(StepsOnly(secondLog),
              (Log{"InitSystem", "InitHeap", "InitListHeap", "InitDirectories", "InitFonts", "InitWindows",
                   "UninitFonts", "UninitDirectories", "UninitListHeap", "UninitHeap", "UninitSystem"}));
  }

  running.RunOnce();  // waits inactive until the signal arrives as a request to come to the front
  EXPECT_TRUE(running.IsActive());
  EXPECT_EQ(first->brought_to_front(), 2);
  running.RequestQuit();
  // Startup was called without Run, so the test has to shut the application down itself.
  EXPECT_EQ(running.Shutdown(), 1);
}

TEST(ApplicationStartup, ResourceListItems) {
  auto platform = MakeHeadless();
  Log log;
  TestApp app(*platform, log);
  // Items are counted from 0, so the three names are 0 to 2 and item 3 does not exist.
  app.strings[703] = "ONE.SND,TWO.SND,THREE.SND";
  app.strings[701] = "A.MMS,,C.MMS";
  MMFixedString<256> name;
  EXPECT_EQ(app.GetResourceListItem(703, 2, name), 1);
  EXPECT_STREQ(name.Text(), "THREE.SND");
  EXPECT_EQ(app.GetResourceListItem(703, 3, name), 0);
  // The return value tells an empty name from a missing item: 1 with empty text here, 0 past the
  // end of the list.
  EXPECT_EQ(app.GetResourceListItem(701, 1, name), 1);  // an empty field between two commas
  EXPECT_STREQ(name.Text(), "");
  EXPECT_EQ(app.GetResourceListItem(701, 2, name), 1);
  EXPECT_STREQ(name.Text(), "C.MMS");
  // After a trailing comma there is no item; an empty first field is an empty name.
  app.strings[704] = ",B.MMS,";
  EXPECT_EQ(app.GetResourceListItem(704, 0, name), 1);
  EXPECT_STREQ(name.Text(), "");
  EXPECT_EQ(app.GetResourceListItem(704, 1, name), 1);
  EXPECT_STREQ(name.Text(), "B.MMS");
  EXPECT_EQ(app.GetResourceListItem(704, 2, name), 0);
  EXPECT_EQ(app.GetResourceListItem(704, 3, name), 0);
  EXPECT_EQ(app.GetResourceListItem(702, 0, name), 0);  // an empty list
  EXPECT_EQ(app.GetResourceListItem(799, 0, name), 0);  // no such string
}

}  // namespace
