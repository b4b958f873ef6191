// Comparing groups on the real title, headless, through the hub's door: two groups of different sizes, the
// question more or fewer, and the child's counts on group 0 after a click on a group's button (or a double click,
// which is one answer) and home.
#include <string>

#include "classroom/numbers/compare/compare_rules.h"
#include "classroom/numbers/compare/compare_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/numbers/lumora_demo_compare.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

using demo::lumora::CompareLayout;
using demo::lumora::DemoLayout;

struct CompareCase {
  const char* name;
  int level;
  bool wrongFirst;
  std::string expected;
  bool askMore = false;
  // Each answer is clicked twice, this far apart: a double click is one choice.
  int doubleClickMs = -1;
};

class CompareRun : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareRun, TheButtonOfTheAskedGroupIsCountedOnGroupZero) {
  const CompareCase c = GetParam();
  RegisterNumberScenes();
  TitleRun run;
  constexpr int kClickX = 300, kClickY = 420;  // where the checks put the button to click
  // Through the hub: the game stands from about 11.5 s; both groups are on the board by 17 s.
  constexpr int kWrongAt = 17500, kRightAt = 18500, kHomeAt = 25500;
  std::string script = hub_road::ToTheActivity(kCompareSlot, c.level);
  const auto answer = [&](int ms) {
    std::string clicks = Click(ms, kClickX + 10, kClickY + 10);
    if (c.doubleClickMs >= 0) clicks += Click(ms + c.doubleClickMs, kClickX + 10, kClickY + 10);
    return clicks;
  };
  if (c.wrongFirst) script += answer(kWrongAt);
  script += answer(kRightAt);
  script += hub_road::Home(kHomeAt);
  auto& app = run.Make(script, kHomeAt + 3500);
  const auto progressFile = run.data.path() / "Data" / hub_road::kProgressFile;
  CompareScene* scene = nullptr;
  int rightButton = -1;
  const auto putUnderClick = [&](int button) {
    for (int b = 0; b < 2; ++b)
      scene->Button(b)->Artist()->MoveTo(b == button ? MMPoint{kClickX, kClickY} : MMPoint{0, 440});
  };
  app.checks = {
      {12500,
       [&] {
         scene = dynamic_cast<CompareScene*>(SceneTable[kCompareSlot]);
         ASSERT_NE(scene, nullptr);
         ASSERT_EQ(app.CurrentScene(), scene);
         EXPECT_EQ(scene->Level(), c.level);
       }},
      {kWrongAt - 500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), scene);
         // The question drawn from the clock, or "more" where the case asks which group is larger.
         if (c.askMore) scene->SetMore(true);
         const int first = scene->Compared(0), second = scene->Compared(1);
         if (c.level == 2) {
           // Mixed groups: the target items of both groups together are odd, so they never tie.
           EXPECT_EQ((first + second) % 2, 1);
           EXPECT_EQ(scene->Group(0).size(), 3u);
         } else {
           // Two slots per group at the first level: sizes 1 and 2 in some order, every item on the board and
           // no more.
           EXPECT_EQ(first + second, 3);
           for (int g = 0; g < 2; ++g) {
             const int x = (g == 0 ? CompareLayout::kFirstX : CompareLayout::kSecondX) + 10;
             for (int i = 0; i < 2; ++i)
               EXPECT_EQ(run.PixelAt(x, CompareLayout::kSlotY + CompareLayout::kSlotStep * i + 10) !=
                             CompareLayout::kBackgroundIndex,
                         i < scene->Compared(g))
                   << g << " " << i;
           }
         }
         EXPECT_NE(first, second);
         rightButton = (first > second) == scene->More() ? 0 : 1;
         if (c.askMore) {
           EXPECT_EQ(rightButton, first > second ? 0 : 1) << "the larger group answers a more question";
         }
         EXPECT_TRUE(compare::JudgeCompare(first, second, rightButton, scene->More()));
         putUnderClick(c.wrongFirst ? 1 - rightButton : rightButton);
       }},
      {kRightAt - 100,
       [&] {
         EXPECT_EQ(CurrentProgress->GetWrong(0, c.level), c.wrongFirst ? 1 : 0);
         putUnderClick(rightButton);
       }},
      {kHomeAt + 3000,
       [&] {
         EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
         EXPECT_EQ(ProgressLine(progressFile, 0, c.level), c.expected);
       }},
  };
  EXPECT_EQ(run.Run(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Compare, CompareRun,
    testing::Values(CompareCase{"RightFirst", 0, false, "1,0,0,1"},
                    CompareCase{"LargerGroupOnAMoreQuestion", 0, false, "1,0,0,1", true},
                    CompareCase{"WrongThenRight", 0, true, "1,1,0,1"},
                    CompareCase{"MixedGroupsWrongThenRight", 2, true, "1,1,0,1"},
                    CompareCase{"DoubleClicksInOneFrame", 0, true, "1,1,0,1", false, 0},
                    CompareCase{"DoubleClicks", 0, true, "1,1,0,1", false, 150},
                    CompareCase{"MixedGroupsDoubleClicks", 2, true, "1,1,0,1", false, 150}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

}  // namespace
