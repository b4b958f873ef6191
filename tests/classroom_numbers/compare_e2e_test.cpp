// Comparing groups on the real title, headless, through the hub's door: two groups of different sizes, the
// question more or fewer, and the child's counts on group 0 after a click on a group's button (or a double
// click, which is one answer) and home; and the medal meter of a child signed in after another.
#include <string>

#include "classroom/numbers/compare/compare_rules.h"
#include "classroom/numbers/compare/compare_scene.h"
#include "classroom/numbers/number_scenes.h"
#include "classroom/shell/activity/medal_meter.h"
#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/drag/drag_item.h"
#include "classroom/shell/progress/player_progress.h"
#include "classroom/shell/scenes/scene_table.h"
#include "classroom/shell/scenes/sign_in/sign_in_scene.h"
#include "demo/lumora/numbers/lumora_demo_compare.h"
#include "framework/scene/artists/mm_picture_artist.h"
#include "hub_road.h"
#include "tests/classroom/title_run.h"

namespace {

using title_script::Click;

using demo::lumora::CompareLayout;
using demo::lumora::DemoLayout;
using demo::lumora::OpeningLayout;

// The button of the group that answers the question on the board.
int RightButton(const CompareScene& scene) {
  return (scene.Compared(0) > scene.Compared(1)) == scene.More() ? 0 : 1;
}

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

// One child solves two problems of a medal's three; another child signs in through the hub's door: their
// meter starts empty, and their first solved problem earns no medal.
TEST(CompareMeter, ANewChildsMeterHoldsNoneOfTheLastChildsWork) {
  RegisterNumberScenes();
  TitleRun run;
  constexpr std::uint32_t kEnd = 90000;
  auto& app = run.Make(hub_road::ToTheActivity(kCompareSlot), kEnd);
  CompareScene* scene = nullptr;  // the table is filled when the run starts
  enum Phase {
    kFirstChild,
    kToSignIn,
    kSigningIn,
    kToCompare,
    kSecondChild,
    kHome,
    kDone
  } phase = kFirstChild;
  int solved = 0;
  std::uint32_t waitUntil = 0;
  const auto clickAt = [&](std::uint32_t now, int x, int y) {
    run.ClickAt(now + 50, x, y);
    waitUntil = now + 1500;
  };
  // Answers the problem on the board once its items are all shown and the game waits for the answer.
  const auto answerWhenShown = [&](int wanted) {
    if (app.CurrentScene() != scene || scene->Game() == nullptr || solved == wanted) return false;
    if (!scene->Game()->IsWaiting() || scene->GetMedalMeter()->Count() != solved || scene->Group(0).empty() ||
        scene->Adder()->GetState() != MMCooperativeThread::kInactive)
      return false;
    scene->HandleEvent(compare::kGroupClicked, static_cast<std::int16_t>(RightButton(*scene)));
    ++solved;
    return true;
  };
  for (std::uint32_t t = 12000; t < kEnd - 1000; t += 100) {
    app.checks.push_back(
        {t, [&, t] {
           if (t < waitUntil) return;
           scene = dynamic_cast<CompareScene*>(SceneTable[kCompareSlot]);
           ASSERT_NE(scene, nullptr);
           switch (phase) {
             case kFirstChild:
               answerWhenShown(2);
               if (solved == 2 && scene->GetMedalMeter()->Count() == 2) {
                 clickAt(t, DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40);
                 phase = kToSignIn;
               }
               break;
             case kToSignIn:
               if (app.CurrentScene() != SceneTable[kHubSlot]) break;
               EXPECT_EQ(CurrentProgress->GetPlayed(0, 0), 2);
               clickAt(t, demo::lumora::door_x(kSignInSlot) + 10, demo::lumora::door_y(kSignInSlot) + 10);
               phase = kSigningIn;
               break;
             case kSigningIn: {
               if (app.CurrentScene() != TheSignInScene) break;
               const auto [x, y] = demo::lumora::key_centre('B');
               run.ClickAt(t + 50, x, y);
               clickAt(t + 500, OpeningLayout::kOkX + 40, OpeningLayout::kOkY + 23);
               phase = kToCompare;
               break;
             }
             case kToCompare:
               // The welcome of a new child is cut short by a click.
               if (app.CurrentScene() == TheSignInScene) clickAt(t, 320, 240);
               if (app.CurrentScene() != SceneTable[kHubSlot]) break;
               ASSERT_STREQ(CurrentProgress->PlayerName(), "B");
               clickAt(t, demo::lumora::door_x(kCompareSlot) + 10, demo::lumora::door_y(kCompareSlot) + 10);
               solved = -1;
               phase = kSecondChild;
               break;
             case kSecondChild:
               if (app.CurrentScene() != scene || scene->GetMedalMeter() == nullptr) break;
               if (solved < 0) {
                 solved = scene->GetMedalMeter()->Count();
                 EXPECT_EQ(solved, 0) << "B's meter starts with another child's work";
               }
               if (answerWhenShown(solved + 1)) {
                 waitUntil = t + 6000;  // the praise
                 phase = kHome;
               }
               break;
             case kHome:
               EXPECT_EQ(scene->GetMedalMeter()->Count(), 1);
               EXPECT_EQ(CurrentProgress->GetMedals(0, 0), 0) << "B earned a medal for one solved problem";
               clickAt(t, DemoLayout::kHomeX + 32, DemoLayout::kHomeY + 40);
               phase = kDone;
               break;
             case kDone:
               break;
           }
         }});
  }
  app.checks.push_back({kEnd - 500, [&] {
                          EXPECT_EQ(phase, kDone);
                          EXPECT_EQ(app.CurrentScene(), SceneTable[kHubSlot]);
                        }});
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / hub_road::kProgressFile, 0, 0), "2,0,0,2");
  EXPECT_EQ(ProgressLine(run.data.path() / "Data" / "B.DAT", 0, 0), "1,0,0,1");
}

}  // namespace
