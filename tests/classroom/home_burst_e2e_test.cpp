// Home clicked three times 50 ms apart in a scene whose home button lies over a door of the hub: the first
// click goes home, and the later ones, made on the same spot as the hub shows, are the home button's, so the
// child stays on the hub rather than walking through the door under it. A click on that door a moment later
// opens it as ever.
#include <string>

#include "classroom/shell/app/title_globals.h"
#include "classroom/shell/scenes/scene_table.h"
#include "demo/lumora/lumora_demo_disc.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using namespace demo::lumora;
using title_script::Click;

struct HomeBurstCase {
  const char* name;
  int slot;
  int homeX, homeY;
};

class HomeBurst : public testing::TestWithParam<HomeBurstCase> {};

TEST_P(HomeBurst, LandsOnTheHub) {
  const HomeBurstCase& c = GetParam();
  TitleRun run;
  constexpr int kHome = 15000;
  const std::string script = Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) +
                             Click(6000, key_centre('T').first, key_centre('T').second) +
                             "7800 key return\n" + Click(11000, door_x(c.slot) + 10, door_y(c.slot) + 10) +
                             Click(11400, 320, 240) + Click(kHome, c.homeX, c.homeY) +
                             Click(kHome + 50, c.homeX, c.homeY) + Click(kHome + 100, c.homeX, c.homeY) +
                             Click(kHome + 3000, c.homeX, c.homeY);
  auto& app = run.Make(script, kHome + 4500);
  const auto hub = [] { return SceneAt(kHubSlot); };
  app.checks = {
      {kHome - 100, [&] { ASSERT_EQ(app.CurrentScene(), SceneAt(c.slot)); }},
      {kHome + 2900, [&] { EXPECT_EQ(app.CurrentScene(), hub()); }},
      // The door under the home button, clicked on purpose.
      {kHome + 4400, [&] { EXPECT_NE(app.CurrentScene(), hub()); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

// The studio's home button lies over the animation browser's door, the preview tools' over the word tool's.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HomeBurst,
    testing::Values(
        HomeBurstCase{"PaintStudio", kPaintPageSlot, action_x(kHomeAction) + StudioLayout::kActionWidth / 2,
                      StudioLayout::kActionY + StudioLayout::kActionHeight / 2},
        HomeBurstCase{"WordTool", kWordToolSlot, DemoLayout::kHomeX + 30, DemoLayout::kHomeY + 30},
        HomeBurstCase{"AnimationBrowser", kAnimationBrowserSlot, DemoLayout::kHomeX + 30,
                      DemoLayout::kHomeY + 30}),
    [](const testing::TestParamInfo<HomeBurstCase>& info) { return std::string(info.param.name); });

}  // namespace
