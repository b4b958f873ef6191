// A room of computers sharing one class folder: run A plays in this process and is held at the hub by a
// check that runs computer B, the program itself, from its start to its end on the same save folder; then A
// goes on. PAM paints on A, goes home and finds her page after B started and ended.
#include <filesystem>
#include <string>

#include "classroom/shell/scenes/hub/hub_scene.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "tests/classroom/harness/other_computer.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using title_script::Click;
using title_script::ClickKey;
using title_script::Drag;
using namespace demo::lumora;
using L = OpeningLayout;
using S = StudioLayout;

std::string StudioDoor(int ms) {
  return Click(ms, door_x(14) + L::kDoorWidth / 2, door_y(14) + L::kDoorHeight / 2);
}

constexpr int kStrokeX = S::kPageX + 60, kStrokeY = S::kPageY + 40;

// PAM paints a stroke on A and goes home; A is held at the hub while B starts and ends (B's end removes its
// own pages only); PAM, back in the studio on A, finds her stroke. A's end removes its pages: none is left.
TEST(SharedClassFolder, AnotherComputersRunLeavesThisRunsPagesAlone) {
  TitleRun a;
  datakit::TempDir homeB;
  const std::string script =
      Click(500, 320, 240) + Click(1000, 320, 240) + Click(3000, 320, 240) + ClickKey(6000, 'P') +
      ClickKey(6300, 'A') + "6600 text \"m\"\n7000 key return\n" + StudioDoor(10000) +
      Drag(12300, kStrokeX, kStrokeY, kStrokeX + 120, kStrokeY + 40) + "12700 move 5 5\n" +
      Click(13000, action_x(kHomeAction) + S::kActionWidth / 2, S::kActionY + S::kActionHeight / 2) +
      Click(13300, 320, 240) + StudioDoor(16000) + "18500 move 5 5\n";
  auto& app = a.Make(script, 21000);
  int stroke = -1;
  std::filesystem::path page;
  app.checks = {
      {12900,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         stroke = a.PixelAt(kStrokeX, kStrokeY);
         EXPECT_NE(stroke, kPageWhiteIndex) << "no stroke painted";
       }},
      {15500,
       [&] {
         ASSERT_EQ(app.CurrentScene(), TheHubScene);
         ASSERT_FALSE(TheTitleApp->PageFolder().empty());
         page = std::filesystem::path(TheTitleApp->PageFolder()) / "AAAAA";
         ASSERT_TRUE(std::filesystem::exists(page)) << "PAM's page was not kept";
         // B starts and ends while A stands at the hub.
         EXPECT_EQ(other_computer::Run(a, homeB, "", 3000), 0);
         EXPECT_TRUE(std::filesystem::exists(page)) << "B removed PAM's page";
       }},
      {19000,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_EQ(ThePaintPageScene->Book()->PageLoaded(), 1);
         EXPECT_EQ(a.PixelAt(kStrokeX, kStrokeY), stroke) << "PAM's stroke is gone";
       }},
  };
  EXPECT_EQ(a.Run(), 1);
  EXPECT_FALSE(page.empty());
  // Neither run left pages behind.
  for (const auto& entry : std::filesystem::directory_iterator(a.data.path() / "Data"))
    EXPECT_FALSE(entry.is_directory()) << entry.path();
}

}  // namespace
