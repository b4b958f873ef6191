#include "platform/screen/text_direction.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

TEST(TextDirection, RunsStandLeftToRightAsTheyAreRead) {
  const struct {
    const char* label;
    std::u32string line;
    std::vector<DirectionRun> runs;
  } cases[] = {
      {"Latin alone", U"Fatima", {{0, 6, false}}},
      {"Arabic alone, its blank inside the run", U"فاطمة الزهراء", {{0, 13, true}}},
      {"Latin, then Hebrew", U"Noa נועה כהן", {{0, 4, false}, {4, 8, true}}},
      {"Hebrew, then Latin", U"נועה Noa", {{0, 4, true}, {4, 4, false}}},
      // Digits after Arabic letters read left to right, and stand to the left of the letters before them.
      {"Arabic with a number", U"فاطمة 12", {{6, 2, false}, {0, 6, true}}},
      {"empty", U"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(visual_runs(c.line), c.runs) << c.label;
}

}  // namespace
}  // namespace plat
