// TITLES_NO_WIDE_ROUTINES keeps a processor's wide routines unused. The processor is asked once, as the
// program starts, so each program below is a new process (a death test run again from the start) with the
// variable as the test leaves it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/codecs/rle_wide_rows.h"
#include "framework/graphics/wide_pixels.h"

namespace {

// The variable as this test program was started with it, given back when the test ends.
class KeptVariable {
 public:
  KeptVariable() {
    if (const char* value = std::getenv(kNoWideRoutinesVariable)) was_ = value;
  }
  ~KeptVariable() {
    if (was_) {
      setenv(kNoWideRoutinesVariable, was_->c_str(), 1);
    } else {
      unsetenv(kNoWideRoutinesVariable);
    }
  }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

 private:
  std::optional<std::string> was_;
};

TEST(WideRoutinesSetting, AnyValueButEmptyOrZeroTurnsThemOff) {
  struct Case {
    const char* setting;
    bool off;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"0", false}, Case{"1", true},
                        Case{"yes", true}, Case{"00", true}}) {
    EXPECT_EQ(MMWideRoutinesTurnedOff(c.setting), c.off) << (c.setting ? c.setting : "(unset)");
  }
}

TEST(WideRoutinesSetting, AProgramStartedWithItTakesThePlainRoutines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KeptVariable kept;
  setenv(kNoWideRoutinesVariable, "1", 1);
  EXPECT_EXIT(std::exit(!MMHasWidePixels() && !mm_rle::HasWideRows() ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

TEST(WideRoutinesSetting, AProgramStartedWithoutItTakesWhatTheProcessorHas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KeptVariable kept;
  unsetenv(kNoWideRoutinesVariable);
  EXPECT_EXIT(std::exit(MMHasWidePixels() == MMProcessorHasWidePixels() &&
                                mm_rle::HasWideRows() == MMProcessorHasWidePixels()
                            ? 0
                            : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
