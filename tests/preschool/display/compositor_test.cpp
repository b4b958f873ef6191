#include "preschool/runtime/display/compositor.h"

#include <gtest/gtest.h>

#include "datakit/preschool/preschool_bmp.h"
#include "media_fixture.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/display/palette.h"

namespace pebbrin::testing {
namespace {

using datakit::preschool::IndexedPicture;
using datakit::preschool::PictureOptions;

constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kPlain = 20;
constexpr std::uint8_t kRle = 30;
constexpr std::uint8_t kCore = 40;
constexpr std::uint8_t kHeadless = 50;

std::vector<std::uint8_t> ring_rle(std::uint8_t index) {
  IndexedPicture ring(40, 40, index);
  ring.palette = datakit::adv::ramp_palette(0);
  ring.fill_rect(10, 10, 30, 30, 255);  // a transparent hole
  return datakit::preschool::write_picture(ring, {.rle8 = true});
}

std::vector<std::uint8_t> cut_in_half(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// A container folder as the title finds it: "zep.drv", the marker, two containers and a loose tree, serving
// the background and sprites stored in each of the forms the loader takes.
class Composition : public ::testing::Test {
 protected:
  void SetUp() override {
    IndexedPicture back = datakit::preschool::filled_picture(640, 480, kBack);
    back.palette[kBack] = {10, 20, 30};
    back.palette[0] = {9, 9, 9};  // forced to black by the identity palette
    back.fill_rect(600, 0, 640, 40, kBack + 1);
    h.write_assets({
        {"PNB___10.BMP", datakit::preschool::write_picture(back)},
        {"SPPLAIN.BMP", solid_bmp(40, 40, kPlain)},
        {"SPRLE.BMP", ring_rle(kRle)},
        {"SPCUT.BMP", cut_in_half(solid_bmp(40, 40, kPlain))},
    });
    h.write_loose("COCORE.BMP", solid_bmp(40, 40, kCore, PictureOptions{.core_header = true}));
    h.write_loose("NOHEAD.BMP", solid_bmp(40, 40, kHeadless, PictureOptions{.file_header = false}));
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
  }

  sprite* still(const char* name, std::int16_t x, std::int16_t y, std::uint16_t priority) {
    sprite* s = h.media->sprites.create_sprite(name, {}, kStill, x, y, std::nullopt, true, 0);
    s->priority = priority;
    s->play_flags |= kPlayVisible;
    load_cell_picture(*h.media, *s, *cell(*s, 0));
    add_dirty(h.media->dirty, cell(*s, 0)->rect());
    return s;
  }

  MediaHarness h;
};

TEST_F(Composition, TheFirstDisplayShowsTheBackgroundThroughTheIdentityPalette) {
  EXPECT_TRUE(h.engine->window.display_live);
  EXPECT_EQ(h.pixel(0, 0), kBack);
  EXPECT_EQ(h.pixel(639, 0), kBack + 1);
  EXPECT_EQ(h.pixel(639, 479), kBack);
  const plat::Palette& shown = h.logged_->display().palette();
  EXPECT_EQ(shown[kBack], (plat::Rgb{10, 20, 30}));
  EXPECT_EQ(shown[0], (plat::Rgb{0, 0, 0}));
  EXPECT_EQ(shown[255], (plat::Rgb{255, 255, 255}));
  EXPECT_TRUE(h.media->display.background->palette_indices);
  // The first display was timed (the value before it is -1); the headless redraw lets no virtual time pass.
  EXPECT_EQ(h.media->display.display_time, 0);
  EXPECT_TRUE(h.box_texts().empty());
}

// The display timer keeps the time a display took, at most 300 ms, and from it and the processor's factor the
// display factor the streams pace themselves by: three quarters of their sum, at most 300.
TEST_F(Composition, TheDisplayTimerKeepsTheDisplaysTimeAndItsFactorWithinTheirLongest) {
  struct Case {
    std::uint32_t elapsed;
    int cpu_factor;
    std::int32_t time;
    std::int32_t factor;
  };
  const Case cases[] = {
      {0, 0, 0, 0},       {120, 0, 120, 90},   {120, 100, 120, 165},
      {300, 0, 300, 225}, {5000, 0, 300, 225}, {5000, 300, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " ms, processor factor " + std::to_string(c.cpu_factor));
    h.engine->cpu_factor = c.cpu_factor;
    start_display_timer(*h.media);
    h.headless->virtual_clock().sleep_ms(c.elapsed);
    stop_display_timer(*h.media);
    EXPECT_EQ(h.media->display.display_time, c.time);
    EXPECT_EQ(h.media->display.display_factor, c.factor);
  }
}

TEST_F(Composition, SpritesOfEveryStoredFormAreDrawnInDepthOrderWithTransparentRuns) {
  still("SPPLAIN.BMP", 100, 100, 5);
  still("SPRLE.BMP", 120, 120, 3);  // nearer: a smaller number
  still("COCORE.BMP", 300, 100, 8);
  still("NOHEAD.BMP", 320, 100, 8);  // the same priority, made later so first in the list
  flush_dirty(*h.media);

  EXPECT_EQ(h.pixel(105, 105), kPlain);
  EXPECT_EQ(h.pixel(125, 125), kRle);    // the nearer sprite covers the farther
  EXPECT_EQ(h.pixel(135, 135), kPlain);  // through the hole of the ring, the plain sprite
  EXPECT_EQ(h.pixel(145, 145), kBack);   // through the hole, past the plain sprite: the background
  EXPECT_EQ(h.pixel(159, 145), kRle);
  EXPECT_EQ(h.pixel(161, 145), kBack);
  // Equal priorities: both are drawn; where they overlap the one earlier in the list lies in front.
  EXPECT_EQ(h.pixel(305, 110), kCore);
  EXPECT_EQ(h.pixel(350, 110), kHeadless);
  EXPECT_EQ(h.pixel(330, 110), kHeadless);
  EXPECT_EQ(h.pixel(299, 110), kBack);
}

TEST_F(Composition, OnlyTheMergedDirtyRectanglesReachTheScreen) {
  h.presents().presented.clear();
  still("SPPLAIN.BMP", 100, 100, 5);
  still("SPRLE.BMP", 150, 110, 3);  // within 50 px of the first: one rectangle
  still("COCORE.BMP", 500, 400, 8);
  ASSERT_EQ(h.media->dirty.size(), 2u);
  flush_dirty(*h.media);
  EXPECT_TRUE(h.media->dirty.empty());
  const std::vector<plat::Rect> want = {{100, 98, 192, 151}, {500, 398, 540, 441}};
  ASSERT_EQ(h.presents().presented.size(), 2u);
  for (std::size_t i = 0; i < want.size(); ++i) {
    const plat::Rect got = h.presents().presented[i];
    EXPECT_EQ(got.top, want[i].top);
    EXPECT_EQ(got.left, want[i].left);
    EXPECT_GE(got.right, want[i].right - 1);
    EXPECT_LE(got.right, want[i].right + 3);
    EXPECT_EQ(got.width() % 4, 0);  // widened to whole 4-pixel groups
    EXPECT_EQ(got.bottom, want[i].bottom);
  }
  flush_dirty(*h.media);  // an empty list draws nothing
  EXPECT_EQ(h.presents().presented.size(), 2u);
}

TEST_F(Composition, NothingIsComposedWhileHeldAndReleaseRedrawsEverything) {
  hold_display(*h.media);
  h.presents().presented.clear();
  still("SPPLAIN.BMP", 10, 10, 5);
  flush_dirty(*h.media);
  EXPECT_TRUE(h.presents().presented.empty());
  EXPECT_EQ(h.pixel(15, 15), kBack);
  release_display(*h.media);
  EXPECT_FALSE(h.engine->window.display_held);
  EXPECT_EQ(h.pixel(15, 15), kPlain);
  ASSERT_EQ(h.presents().presented.size(), 1u);
  EXPECT_EQ(h.presents().presented[0], (plat::Rect{0, 0, 640, 480}));
}

TEST_F(Composition, ASpriteMarkedNotComposedSkipsTheWorkAndItsLinkedSpriteIsNotDrawn) {
  sprite* plain = still("SPPLAIN.BMP", 200, 200, 5);
  sprite* ring = still("SPRLE.BMP", 300, 300, 5);
  clear_dirty(*h.media);
  ring->linked = plain;
  ring->link_flags |= kLinkLinked;
  move_imager(*h.media, {180, 180, 260, 260}, ring);
  EXPECT_EQ(h.pixel(210, 210), kBack);  // hidden while its linked sprite shows
  move_imager(*h.media, {180, 180, 260, 260});
  EXPECT_EQ(h.pixel(210, 210), kPlain);
  plain->motion_flags |= kMotionNotComposed;
  h.presents().presented.clear();
  move_imager(*h.media, {0, 0, 50, 50}, plain);
  EXPECT_TRUE(h.presents().presented.empty());
}

// A still whose picture is missing, or damaged in its container, is told once with the file, however many
// sprites show it and however often they are composed, and is never drawn.
TEST_F(Composition, AStillWhosePictureIsMissingOrDamagedIsToldOnceAndNeverDrawn) {
  struct Case {
    const char* name;
    const char* told;
  };
  for (const Case& c : {Case{"SPGHOST.BMP", "Cant load SPGHOST.BMP: it is missing from "},
                        Case{"SPCUT.BMP", "Cant load SPCUT.BMP: "}}) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes_before = h.box_texts().size();
    sprite* first = still(c.name, 50, 50, 1);
    sprite* twin = still(c.name, 150, 50, 1);
    flush_dirty(*h.media);
    redraw_all(*h.media);
    EXPECT_NE(first->draw_flags & kDrawNotDrawn, 0);
    EXPECT_NE(twin->draw_flags & kDrawNotDrawn, 0);
    EXPECT_EQ(h.pixel(60, 60), kBack);
    const std::vector<std::string> texts = h.box_texts();
    ASSERT_EQ(texts.size(), boxes_before + 1);
    EXPECT_EQ(texts.back().rfind(c.told, 0), 0u) << texts.back();
  }
  EXPECT_NE(h.box_texts().back().find("SP.CON is damaged ("), std::string::npos) << h.box_texts().back();
}

TEST_F(Composition, TheCentrePlayAreaIsOffsetByItsOriginAndBordersAreBlack) {
  h.logged_->display().open(800, 600, "");
  h.engine->window.play_origin = {80, 60};
  paint_borders(*h.media);
  redraw_all(*h.media);
  EXPECT_EQ(h.pixel(80, 60), kBack);
  EXPECT_EQ(h.pixel(80 + 639, 60), kBack + 1);
  for (const plat::Point p : {plat::Point{0, 0}, {79, 300}, {400, 59}, {720, 300}, {400, 540}, {799, 599}})
    EXPECT_EQ(h.pixel(p.x, p.y), 0) << p.x << "," << p.y;
}

TEST_F(Composition, AMismatchedDisplayPaletteAsksForQuitWithTheApplicationErrorText) {
  const plat::Rgb odd{1, 2, 3};
  h.logged_->display().set_palette(5, std::span(&odd, 1));
  check_identity_palette(*h.media);
  EXPECT_TRUE(h.engine->window.quit_requested);
  EXPECT_TRUE(h.engine->window.quit_on_trouble) << "the title ends with a failing exit code";
  ASSERT_EQ(h.box_texts().size(), 1u);
  EXPECT_NE(h.box_texts()[0].find("application error"), std::string::npos);
}

}  // namespace
}  // namespace pebbrin::testing
