// Patterns on the real title, headless, through the hub: the demo's walk-through signs a child in, opens
// patterns, waits for the given item to fly in, clicks a wrong tray item and then the right one, and goes
// home; the child's progress file then holds the clicks on group 1.
#include <string>

#include "classroom/numbers/number_scenes.h"
#include "classroom/numbers/patterns/pattern_anim_thread.h"
#include "classroom/numbers/patterns/pattern_item.h"
#include "classroom/numbers/patterns/pattern_scene.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/progress/player_progress.h"
#include "demo/lumora/numbers/lumora_demo_patterns.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "tests/classroom/harness/progress_line.h"
#include "tests/classroom/harness/script_lines.h"
#include "tests/classroom/title_run.h"

namespace {

using demo::lumora::PatternLayout;

struct TourCase {
  const char* name;
  std::vector<std::string> dropped;
  std::string expected;
};

class PatternsTour : public testing::TestWithParam<TourCase> {};

MMPoint TrayPlace(int i) {
  return {static_cast<std::int16_t>(PatternLayout::tray_x(i)),
          static_cast<std::int16_t>(PatternLayout::kTrayY)};
}

TEST_P(PatternsTour, TheRightTrayItemAfterTheFlyInIsCountedOnGroupOne) {
  const TourCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  const std::string tour = title_script::Edit(demo::lumora::patterns_tour().second, c.dropped);
  const bool wrongFirst = c.dropped.empty();
  const int right = title_script::TimeOf(tour, "the item that comes next");
  ASSERT_GT(right, 0);
  auto& app = run.Make(tour, 60000);
  PatternScene* scene = nullptr;
  app.checks = {
      {static_cast<std::uint32_t>(right - 2000),
       [&] {
         scene = dynamic_cast<PatternScene*>(app.CurrentScene());
         ASSERT_NE(scene, nullptr) << "the hub's door did not open patterns";
         ASSERT_EQ(scene->Level(), 0);
         ASSERT_EQ(scene->UnitLength(), 1);
         // The given item has flown in: it stands in slot 0, the carrying is over and the tray is shown.
         ASSERT_EQ(scene->Line().size(), 1u);
         EXPECT_EQ(scene->Line()[0]->Position().x, PatternLayout::slot_x(0));
         EXPECT_EQ(scene->Line()[0]->Position().y, PatternLayout::kLineY);
         EXPECT_FALSE(scene->AnimThread()->Busy());
         ASSERT_EQ(scene->Tray().size(), 2u);
         // The walk clicks place kWrongPlace first, then kRightPlace.
         for (PatternItem* item : scene->Tray()) {
           EXPECT_TRUE(item->IsShown());
           const bool expected = patterns::Equal(item->Item(), scene->Unit()[0]);
           item->MoveTo(TrayPlace(expected ? PatternLayout::kRightPlace : PatternLayout::kWrongPlace));
         }
       }},
      {static_cast<std::uint32_t>(right - 200),
       [&] {
         EXPECT_EQ(CurrentProgress->GetWrong(1, 0), wrongFirst ? 1 : 0);
         int marked = 0;
         for (const PatternItem* item : scene->Tray()) marked += item->Marked() ? 1 : 0;
         EXPECT_EQ(marked, wrongFirst ? 1 : 0);
       }},
      {static_cast<std::uint32_t>(right + 1200),
       [&] {
         // The line is full: the right item was carried into slot 1 and the wrong one is hidden.
         ASSERT_EQ(scene->Line().size(), 2u);
         EXPECT_EQ(scene->Line()[1]->Position().x, PatternLayout::slot_x(1));
         for (const PatternItem* item : scene->Tray()) EXPECT_FALSE(item->IsShown());
       }},
  };
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "P.DAT", 1, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternsTour,
                         testing::Values(TourCase{"WrongItemFirst", {}, "1,1,0,1"},
                                         TourCase{"RightItemOnly", {": wrong"}, "1,0,0,1"}),
                         [](const testing::TestParamInfo<TourCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
