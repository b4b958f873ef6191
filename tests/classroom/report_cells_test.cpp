// The texts of a progress report cell, the same on the screen and on paper.
#include "classroom/shell/scenes/report/report_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the games, percent and medal figures of a report cell against a table, and the choice
// between singular and plural words. Each table row becomes one test, which passes its counts to
// the three functions and compares the results with the expected texts and number. The row's name
// becomes the test's name, so it must be unique and hold only letters, digits and underscores.
struct CellCase {
  const char* name;
  int right, wrong, medals, played;
  const char* games;
  const char* percent;
  int medalsShown;
};

class ReportCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(ReportCells, GamesShareAndMedals) {
  const CellCase& c = GetParam();
  EXPECT_EQ(ReportGamesText(c.played), c.games);
  EXPECT_EQ(ReportPercentText(c.right, c.wrong, "no answers"), c.percent);
  EXPECT_EQ(ReportMedalsShown(c.medals), c.medalsShown);
}

// The share is right out of right plus wrong: 25 of 5100 is about 0.49 percent and gives 0%, while
// 1 of 200 is exactly half a percent and gives 1%.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportCells,
    ::testing::Values(CellCase{"no_answers", 0, 0, 0, 0, "0 games", "no answers", 0},
                      CellCase{"one_of_three_rounds_down", 1, 2, 1, 1, "1 game", "33%", 1},
                      CellCase{"two_of_three_rounds_up", 2, 1, 2, 2, "2 games", "67%", 2},
                      CellCase{"seven_medals_show_five", 9, 0, 7, 9, "9 games", "100%", 5},
                      // Paper and screen round alike: a quarter of a percent is 0 on both.
                      CellCase{"under_half_a_percent", 25, 5075, 0, 3, "3 games", "0%", 0},
                      CellCase{"half_a_percent_rounds_up", 1, 199, 0, 3, "3 games", "1%", 0},
                      CellCase{"damaged_negative_counts", -4, -1, -2, -1, "-1 games", "no answers", 0},
                      CellCase{"wrong_only", 0, 5, 0, 2, "2 games", "0%", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCountWords, TheSingularOnlyForOne) {
  EXPECT_EQ(CountWithWord(1, "medal", "medals"), "1 medal");
  EXPECT_EQ(CountWithWord(0, "medal", "medals"), "0 medals");
  EXPECT_EQ(CountWithWord(12, "medal", "medals"), "12 medals");
}

}  // namespace
