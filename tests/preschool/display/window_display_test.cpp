/*
 * Checks what reaches the screen, from the logo to the first background, sprites, sparkles and
 * error boxes. Some tests run the whole program on a virtual clock with input scheduled in
 * advance; the others call the display functions on a Media directly. Both read back palette
 * indices, and some the palette itself. Files have to be written before the program or Media
 * starts, and callbacks have to be set before run, which returns only after the scheduled quit.
 */
#include <gtest/gtest.h>

#include "datakit/preschool/run_pictures.h"
#include "datakit/preschool_text_files.h"
#include "demo/pebbrin/pebbrin_demo_disc.h"
#include "demo/pebbrin/pebbrin_demo_pictures.h"
#include "media_fixture.h"
#include "preschool/core/program_exit.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/compositor.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/program/program_fixture.h"

namespace pebbrin::testing {
namespace {

struct Snapshot {
  std::vector<std::uint8_t> pixels;
  plat::Palette palette{};
  int width = 0;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The struct holds values, so later frames leave a snapshot as it was.
Snapshot snapshot(plat::Display& display) {
  return {display.screen(), display.palette(), display.width()};
}

// The demo's data on a screen larger than the play area (no mode switch): the logo for four seconds, then the
// background from its container in the middle of black borders, all through the background's palette.
TEST(WindowDisplay, TheDemoShowsItsLogoThenItsBackgroundBetweenBlackBorders) {
  ProgramRun run;
  run.config.caps.screen_width = 800;
  run.config.caps.screen_height = 600;
  std::string error;
  ASSERT_TRUE(run.start_on_demo(error)) << error;
  std::optional<Snapshot> during_logo;
  std::optional<Snapshot> after_logo;
  // The empty optionals make each snapshot happen once, at the first call at or after 2000 ms,
  // while the logo is up, and 6000 ms, when the background has replaced it. The quit at 7000 has
  // to come later than both.
  run.platform().virtual_clock().add_listener([&](std::uint32_t now) {
    if (now >= 2000 && !during_logo) during_logo = snapshot(run.platform().display());
    if (now >= 6000 && !after_logo) after_logo = snapshot(run.platform().display());
  });
  run.alt_f4(7000);
  EXPECT_EQ(run.run({"-o"}), 0);
  EXPECT_TRUE(run.boxes().empty());

  ASSERT_TRUE(during_logo && after_logo);
  // The 640 x 480 play area is centred: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  const plat::Point o{80, 60};
  const std::array<plat::Rgb, 256> colours = demo::pebbrin_palette();
  EXPECT_EQ(during_logo->at(o.x + 5, o.y + 5), demo::kLogoGroundIndex);  // the logo fills the play area
  EXPECT_EQ(during_logo->palette[demo::kLogoGroundIndex], colours[demo::kLogoGroundIndex]);
  EXPECT_EQ(during_logo->at(5, 5), 0);  // the whole screen is black around it

  EXPECT_EQ(after_logo->at(o.x + 10, o.y + 10), demo::kSkyIndex);
  EXPECT_EQ(after_logo->at(o.x + 320, o.y + 470), demo::kGrassIndex);
  EXPECT_EQ(after_logo->at(o.x + 540, o.y + 90), demo::kSunIndex);
  EXPECT_EQ(after_logo->palette[demo::kSkyIndex], colours[demo::kSkyIndex]);
  EXPECT_EQ(after_logo->palette[0], (plat::Rgb{0, 0, 0}));
  EXPECT_EQ(after_logo->palette[255], (plat::Rgb{255, 255, 255}));
  // Four of the points touch the play area's edges: 79 and 59 are the last column and row before
  // it, 720 = 80 + 640 and 540 = 60 + 480 the first after it.
  for (const plat::Point p : {plat::Point{0, 0}, {79, 300}, {400, 59}, {720, 300}, {400, 540}, {799, 599}})
    EXPECT_EQ(after_logo->at(p.x, p.y), 0) << p.x << "," << p.y;
  // After the quit the display has its fixed colours back.
  const plat::Palette& last = run.platform().display().palette();
  const auto& fixed = plat::fixed_system_colours();
  // The twenty fixed colours sit ten at each end of the palette: entries 0 to 9 hold the first
  // ten, 246 to 255 the last ten.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(last[i], fixed[i]) << i;
    EXPECT_EQ(last[246 + i], fixed[10 + i]) << 246 + i;
  }
}

// The demo's ball comes from the loose-file tree as a run-length picture whose corners let the scene through.
TEST(WindowDisplay, TheDemoBallIsDrawnOverItsBackgroundWithTransparentCorners) {
  MediaHarness h;
  std::string error;
  ASSERT_TRUE(demo::make_pebbrin_demo(h.dir.path() / "demo", error)) << error;
  // Media is built here on the demo's disc directory instead of by h.start(), so the screen has to
  // be opened and the window marked active by hand.
  h.media = std::make_unique<Media>(*h.engine, h.dir.path() / "demo" / "disc");
  h.logged_->display().open(640, 480, "");
  h.engine->window.app_active = true;
  Media& media = *h.media;
  media.display.logo_pending = false;
  load_background(media);
  show_first_background(media);
  sprite* ball = media.sprites.create_sprite("BALL.BMP", {}, kStill, 100, 401, std::nullopt, false, 0);
  ball->play_flags |= kPlayVisible;
  redraw_all(media);
  EXPECT_EQ(h.pixel(120, 421), demo::kBallIndex);
  // One pixel in from the ball's corner at 100, 401, compared with a point 21 rows above it.
  EXPECT_EQ(h.pixel(101, 402), h.pixel(101, 380));  // a corner shows the scene behind it
  EXPECT_NE(h.pixel(101, 402), demo::kBallIndex);
  EXPECT_EQ(media.sprites.sprite_rect(*ball), (Rect32{100, 401, 139, 440}));
  EXPECT_TRUE(h.box_texts().empty());
}

TEST(WindowDisplay, IdleTicksSparkleOverTheTargetAndAClickStopsThem) {
  ProgramRun run;  // its run directory has the sparkle frames
  datakit::write_zep_drv(run.dir.path(), "data\\");
  std::string error;
  const std::vector<datakit::preschool::ContainerAsset> assets = {{"PNB___10.BMP", solid_bmp(640, 480, 12)}};
  ASSERT_TRUE(datakit::preschool::write_container_directory(run.dir.path() / "data", assets, true, error));
  hot_spot target;
  target.count = 1;
  target.rects[0] = {200, 150, 300, 240};
  // Sparkle pixels (indices 200-205) inside the target's rectangle grown by a sparkle, and outside it.
  const auto count_sparkles = [&](int& outside) {
    int inside = 0;
    outside = 0;
    const plat::Display& display = run.platform().display();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const std::uint8_t v = display.screen()[static_cast<std::size_t>(y) * 640 + x];
        if (v < 200 || v > 205) continue;
        // The target's far edges are grown by 20: 300 to 320 and 240 to 260.
        const bool in = x >= 200 && x <= 320 && y >= 150 && y <= 260;
        (in ? inside : outside)++;
      }
    return inside;
  };
  int sparkling_ticks = 0;
  int outside_total = 0;
  // Starts at -1 so that the 0 expected at the end also proves the press reached the scene.
  int at_click = -1;
  run.scene_setup = [&](RecordingScene& scene) {
    scene.on_event = [&](Engine&, int code) {
      int outside = 0;
      if (code == kEventTimer && count_sparkles(outside) > 0) ++sparkling_ticks;
      // Added before the press is counted, so the total comes from timer events alone.
      outside_total += outside;
      if (code == kEventPress) at_click = count_sparkles(outside);
    };
  };
  run.start();
  // The click at 10, 10 is well off the target, so a press need not hit it to stop the sparkles.
  run.schedule(3000, plat::EventType::MouseDown, {10, 10}, plat::MouseButton::Left);
  run.alt_f4(3010);
  run.program().on_phase = [&](Program& program, std::int32_t state) {
    // The program is given the address of target, so target has to outlive the run.
    if (state == 2) program.media->sparkle_target = &target;
  };
  EXPECT_EQ(run.run({"-b"}), 0);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_GT(sparkling_ticks, 5);
  EXPECT_EQ(outside_total, 0);
  EXPECT_EQ(at_click, 0);  // the click wiped them before the scene heard of it
}

TEST(WindowDisplay, OptionEOnceHidesTheLogoAndTwiceShowsItAgain) {
  for (const int times : {0, 1, 2}) {
    MediaHarness h;
    ASSERT_TRUE(datakit::preschool::write_logo(h.dir.path(), datakit::preschool::filled_picture(64, 48, 9)));
    for (int i = 0; i < times; ++i) h.engine->options.toggle('E');
    Media& media = h.start();
    const std::uint32_t before = h.headless->clock().now_ms();
    show_logo(media);
    // Seen in two ways: at least kLogoMs pass on the headless clock during show_logo, and index 9
    // is left at the middle of the screen.
    const bool shown = h.headless->clock().now_ms() - before >= kLogoMs;
    EXPECT_EQ(shown, times != 1) << times;
    EXPECT_EQ(shown, h.pixel(320, 240) == 9) << times;
  }
}

TEST(WindowDisplay, AReleaseBeforeAnyPaintMakesThePaletteFromTheBackground) {
  MediaHarness h;
  h.write_assets({{"PNB___10.BMP", solid_bmp(640, 480, 12)}});
  Media& media = h.start();
  media.display.logo_pending = false;
  h.engine->window.display_live = false;
  // Held before the load, with display_live off, so loading alone makes no palette; the release
  // has to make it, paint the background and set display_live again.
  hold_display(media);
  load_background(media);
  EXPECT_FALSE(media.display.palette.has_value());
  release_display(media);
  ASSERT_TRUE(media.display.palette.has_value());
  EXPECT_EQ(h.logged_->display().palette()[12], datakit::adv::ramp_palette(0)[12]);
  EXPECT_EQ(h.pixel(100, 100), 12);
  EXPECT_TRUE(h.engine->window.display_live);
}

TEST(WindowDisplay, AMissingBackgroundEndsTheProgramWithItsName) {
  MediaHarness h;
  h.write_assets({{"NOTHIS.BMP", solid_bmp(2, 2, 1)}});  // its container is there, without it
  Media& media = h.start();
  // The box is shown before the exception leaves load_background, so its text can be read after
  // the throw.
  EXPECT_THROW(load_background(media, "NOPE.BMP"), ProgramExit);
  EXPECT_EQ(h.box_texts(),
            std::vector<std::string>{"Could not load background NOPE.BMP: it is missing from " +
                                     h.data().string()});
}

TEST(WindowDisplay, NoBackgroundAtTheFirstDisplayRequestsQuit) {
  MediaHarness h;
  Media& media = h.start();
  h.engine->window.display_live = false;
  // No background was loaded, and here that does not throw: the box and quit_requested are what
  // tell of it.
  show_first_background(media);
  EXPECT_TRUE(h.engine->window.quit_requested);
  EXPECT_EQ(h.box_texts(), std::vector<std::string>{"Background cannot load"});
}

}  // namespace
}  // namespace pebbrin::testing
