// The number activities' walk-throughs of the demo disc, played on the real title headless: each signs a
// child in, opens its activity's door, answers wrong once and then right until the problem is solved, goes
// home and leaves, so that the program ends by itself with the counts on the activity's line of the progress
// file.
#include <functional>
#include <string>
#include <utility>

#include "classroom/numbers/number_scenes.h"
#include "demo/lumora/numbers/lumora_demo_compare.h"
#include "demo/lumora/numbers/lumora_demo_counting.h"
#include "demo/lumora/numbers/lumora_demo_kindergarten.h"
#include "demo/lumora/numbers/lumora_demo_multiplication.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

struct TourCase {
  const char* name;
  std::function<std::pair<std::string, std::string>()> tour;
  const char* file;  // the tour's file name
  int group;         // the activity's line of the progress file, at level 0
  const char* progressFile;
};

class NumberTour : public testing::TestWithParam<TourCase> {};

TEST_P(NumberTour, PlaysToTheProgramsEndWithOneWrongAndOneRightAnswerCounted) {
  const TourCase& c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  const auto [file, text] = c.tour();
  EXPECT_EQ(file, c.file);
  constexpr std::uint32_t kUntil = 80000;
  auto& app = run.Make(text, kUntil);
  // The walk ends the program well before the run's limit.
  app.MustEndBefore(kUntil - 1000, "the walk did not end the program");
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / c.progressFile, c.group, 0), "1,1,0,1");
}

INSTANTIATE_TEST_SUITE_P(
    Tours, NumberTour,
    testing::Values(TourCase{"Counting", demo::lumora::counting_tour, "02-counting.script", 1, "C.DAT"},
                    TourCase{"Compare", demo::lumora::compare_tour, "06-compare.script", 0, "G.DAT"},
                    TourCase{"Kindergarten", demo::lumora::kindergarten_tour, "08-kindergarten.script", 2,
                             "K.DAT"},
                    TourCase{"Multiplication", demo::lumora::multiplication_tour, "12-multiplication.script",
                             0, "X.DAT"}),
    [](const testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

}  // namespace
