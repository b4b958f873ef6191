// The room's caption stands clear of the presenter, who stands in the middle of the room.
#include <sstream>

#include "title_run.h"

namespace {

using namespace demo::lumora;

TEST(DemoRoom, TheCaptionIsNotCoveredByThePresenter) {
  TitleRun run;
  std::ostringstream script;
  // The click lands 50 across and 90 down from the door's origin and has to lead into the room,
  // which the check at 2500 confirms before it counts.
  script << "1000 click " << DemoLayout::kDoorX + 50 << " " << DemoLayout::kDoorY + 90 << "\n";
  auto& app = run.Make(script.str(), 3000, true);
  constexpr std::uint8_t kCaptionIndex = 11;  // the caption's colour (the presenter's eyes share it)
  int caption_pixels = 0, pixels_beside_the_presenter = 0;
  app.checks = {{2500, [&] {
                   ASSERT_EQ(app.CurrentScene(), TheDemoRoomScene);
                   const auto& screen = run.platform->display().screen();
                   const int width = run.platform->display().width();
                   // The 640 by 480 picture sits centred on the display, so x and y below are
                   // picture coordinates; a display of 800 by 600 gives left 80 and top 60.
                   const int left = (width - 640) / 2, top = (run.platform->display().height() - 480) / 2;
                   for (int y = 0; y < 400; ++y) {
                     for (int x = 0; x < 640; ++x) {
                       if (screen[static_cast<std::size_t>(top + y) * width + left + x] != kCaptionIndex)
                         continue;
                       // Pixels inside the presenter's rectangle add to neither count, because the
                       // eyes would be taken for caption.
                       const bool presenter_rows = y >= DemoLayout::kPresenterY &&
                                                   y < DemoLayout::kPresenterY + DemoLayout::kFigureHeight;
                       const bool presenter_columns = x >= DemoLayout::kPresenterX &&
                                                      x < DemoLayout::kPresenterX + DemoLayout::kFigureWidth;
                       if (y > DemoLayout::kPresenterY + DemoLayout::kFigureHeight) ++caption_pixels;
                       if (presenter_rows && !presenter_columns) ++pixels_beside_the_presenter;
                     }
                   }
                 }}};
  run.Run();
  // A check that never ran would leave both counts at 0 and let the last expectation pass, so an
  // entry still holding its function fails here.
  for (const auto& [time, check] : app.checks) EXPECT_FALSE(check) << "the check at " << time << " never ran";
  EXPECT_GT(caption_pixels, 100) << "the caption shows below the presenter";
  EXPECT_EQ(pixels_beside_the_presenter, 0) << "no caption runs behind the presenter";
}

}  // namespace
