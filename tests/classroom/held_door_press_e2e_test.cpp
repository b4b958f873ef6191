// The studio's door on the hub opens on the press, and the studio comes at once. A hurried child holds the
// press on the door while the studio opens, drags across the page and lets go: that press is the hub's, and
// paints nothing. A stroke begun on the page afterwards paints as ever.
#include <string>

#include "classroom/studio/page/drawing_page.h"
#include "classroom/studio/scene/paint_page_scene.h"
#include "classroom/studio/tools/tool_palette.h"
#include "demo/lumora/shell/lumora_demo_opening.h"
#include "demo/lumora/studio/lumora_demo_studio.h"
#include "tests/classroom/harness/script_lines.h"
#include "title_run.h"

namespace {

using namespace demo::lumora;
using L = OpeningLayout;
using S = StudioLayout;

// How many of the page's own pixels are paint (what the child painted into it, not the template's).
int PaintedPixels() {
  PaintPicture& shown = *ThePaintPageScene->Palette()->Page()->View().Shown();
  MMPixelBuffer pixels;
  shown.LockPixels(pixels);
  int n = 0;
  for (std::int16_t y = 0; y < S::kPageHeight; ++y)
    for (std::int16_t x = 0; x < S::kPageWidth; ++x) n += *pixels.PixelAddress({x, y}) >= kFirstPaintIndex;
  shown.UnlockPixels();
  return n;
}

std::string At(int ms, const std::string& verb, int x, int y) {
  return std::to_string(ms) + " " + verb + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

TEST(HeldDoorPress, PaintsNothingInTheStudioAndTheNextStrokePaints) {
  TitleRun run;
  const std::string tour = studio_tour().second;
  constexpr int kPress = 10000, kRelease = 12100, kStroke = 13000, kStroked = 14100;
  const int doorX = door_x(14) + L::kDoorWidth / 2, doorY = door_y(14) + L::kDoorHeight / 2;
  // Signed in, then the press held on the studio's door until the studio shows, dragged up across the page
  // and let go there.
  std::string script = title_script::Between(tour, 0, 7001) + At(kPress, "press", doorX, doorY);
  constexpr int kSteps = 10;
  for (int step = 1; step <= kSteps; ++step)
    script += At(kPress + 1000 + step * 90, "move", doorX + (390 - doorX) * step / kSteps,
                 doorY + (200 - doorY) * step / kSteps);
  script += At(kRelease, "release", 390, 200);
  // The tour's own stroke: the largest brush, blue, pressed on the page and drawn across it.
  script += title_script::Between(tour, kStroke, kStroked + 1);
  auto& app = run.Make(script, kStroked + 1000);
  app.checks = {
      {kPress + 1000,
       [&] { ASSERT_EQ(app.CurrentScene(), ThePaintPageScene) << "the door opened on the press"; }},
      {kRelease + 300,
       [&] {
         ASSERT_EQ(app.CurrentScene(), ThePaintPageScene);
         EXPECT_EQ(PaintedPixels(), 0);
         EXPECT_EQ(ThePaintPageScene->Palette()->PageChanged(), 0);
       }},
      {kStroked + 300, [&] { EXPECT_GT(PaintedPixels(), 1000); }},
  };
  EXPECT_EQ(run.Run(), 1);
}

}  // namespace
