// The cursor in the frame engine: the cursor follower drawn at the cursor only when it moved, and a sprite
// asking for the cursor in the middle of the screen, answered before anything is drawn.
#include <gtest/gtest.h>

#include <optional>

#include "tests/preschool/display/media_fixture.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"

namespace pebbrin::testing {
namespace {

constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kFollow = 70;
constexpr std::uint8_t kCentred = 71;

class CursorStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"FOLLOW.BMP", solid_bmp(20, 10, kFollow)},
        {"MIDDLE.BMP", solid_bmp(60, 40, kCentred)},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    Point16 cursor{0, 0};
    animate_step(media, cursor, 0);
  }

  sprite* follower() {
    return h.media->sprites.create_sprite("FOLLOW.BMP", "", kCursorFollower, 0, 0, std::nullopt, true, 0);
  }
  std::size_t presented() { return h.presents().presented.size(); }

  MediaHarness h;
};

TEST_F(CursorStepTest, TheFollowerIsDrawnAtTheCursorOnlyWhenItMoved) {
  Media& media = *h.media;
  follower();
  Point16 cursor{100, 100};
  EXPECT_EQ(animate_step(media, cursor, 0), 0);
  EXPECT_EQ(h.pixel(105, 105), kFollow);
  EXPECT_EQ(h.pixel(125, 105), kBack);  // 20 wide

  const std::size_t before = presented();
  animate_step(media, cursor, 0);
  EXPECT_EQ(presented(), before);  // the cursor stood still: nothing drawn

  cursor = {200, 150};
  animate_step(media, cursor, 0);
  EXPECT_EQ(h.pixel(105, 105), kBack);  // the old place is recomposed
  EXPECT_EQ(h.pixel(205, 155), kFollow);

  // A full redraw draws it again where it stands.
  const std::size_t still = presented();
  media.display.full_redraw = true;
  animate_step(media, cursor, 0);
  EXPECT_GT(presented(), still);
  EXPECT_EQ(h.pixel(205, 155), kFollow);
}

TEST_F(CursorStepTest, ARecentringSpriteAnswersTheCentringPointBeforeAnythingIsDrawn) {
  Media& media = *h.media;
  sprite* s = create_anim_sprite(media, "MIDDLE.BMP", 10, 20, -1, 0);
  s->play_flags |= kPlayRecentre;
  Point16 cursor{5, 5};
  EXPECT_EQ(animate_step(media, cursor, 0), 1);
  EXPECT_EQ(cursor.x, 320 - 30);
  EXPECT_EQ(cursor.y, 240 - 20);
  EXPECT_EQ(h.pixel(15, 25), kBack);  // not drawn yet
  EXPECT_EQ(s->play_flags & kPlayRecentre, 0);

  EXPECT_EQ(animate_step(media, cursor, 0), 0);  // asked once only
  EXPECT_EQ(h.pixel(15, 25), kCentred);
}

TEST_F(CursorStepTest, TheTickMovesTheCursorToTheCentringPointAndStepsAgain) {
  Media& media = *h.media;
  sprite* s = create_anim_sprite(media, "MIDDLE.BMP", 10, 20, -1, 0);
  s->play_flags |= kPlayRecentre;
  follower();
  animate_tick(media);
  EXPECT_EQ(h.engine->window.cursor_pos.x, 290);
  EXPECT_EQ(h.engine->window.cursor_pos.y, 220);
  EXPECT_EQ(h.pixel(15, 25), kCentred);   // the second step drew the sprite
  EXPECT_EQ(h.pixel(295, 225), kFollow);  // and the follower at the new cursor
}

}  // namespace
}  // namespace pebbrin::testing
