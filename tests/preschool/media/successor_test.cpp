// An ended animation hands over to its successor in the same step: shown where it asked, with the
// host-actor mark.
#include <gtest/gtest.h>

#include <vector>

#include "tests/preschool/display/media_fixture.h"
#include "datakit/preschool/stream_file.h"
#include "preschool/runtime/display/backgrounds.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"

namespace pebbrin::testing {
namespace {

// The three colours differ from each other and from the 90 of the stream's pictures, so a single
// pixel tells which picture lies at a place.
constexpr std::uint8_t kBack = 7;
constexpr std::uint8_t kNext = 66;
constexpr std::uint8_t kSecond = 67;

// Every test starts with the background shown and JMP.WF ready: three 20 x 20 pictures at x 400
// and y 50, 60 and 70, due at 0, 100 and 200 ms. The last frame's place is therefore (400, 70).
class SuccessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::preschool::WfWriter wf;
    for (int i = 0; i < 3; ++i) wf.picture("BMPN", 0, i * 100, 400, 50 + i * 10, solid_bmp(20, 20, 90));
    h.write_assets({
        {"PNB___10.BMP",
         datakit::preschool::write_picture(datakit::preschool::filled_picture(640, 480, kBack))},
        {"NEXT.BMP", solid_bmp(20, 20, kNext)},
        {"SECOND.BMP", solid_bmp(20, 20, kSecond)},
        {"JMP.WF", wf.bytes()},
    });
    Media& media = h.start();
    load_background(media);
    show_first_background(media);
    h.engine->window.click_guard = false;
  }

  // Makes a sprite that exists but is neither shown nor running, so it can become visible only
  // when an ending animation hands over to it.
  sprite* hidden_still(std::string_view name, std::int16_t x, std::int16_t y) {
    sprite* s = create_anim_sprite(*h.media, name, x, y, -1, 0);
    s->play_flags &= static_cast<std::uint8_t>(~(kPlayVisible | kPlayRunning));
    return s;
  }

  MediaHarness h;
};

TEST_F(SuccessorTest, TheSuccessorTakesOverInTheSameStep) {
  struct row {
    std::uint8_t succession, state, draw;
    int x, y;  // where the successor shows
    std::uint8_t colour;
  };
  const std::vector<row> rows = {
      {kSuccHasSuccessor, 0, kDrawSuccessorAtLast, 400, 70, kNext},                  // the last frame's place
      {kSuccHasSuccessor, kStateOwnPosition, kDrawSuccessorAtLast, 30, 40, kNext},   // the ender's own place
      {kSuccHasSuccessor, 0, 0, 200, 300, kNext},                                    // stays where it is
      {kSuccHasSuccessor | kSuccSecond, 0, kDrawSuccessorAtLast, 400, 70, kSecond},  // the second one
  };
  for (const row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.colour) * 1000 + r.x);
    Media& media = *h.media;
    // Takes away the sprites of the row before, and the tick then redraws the screen, so that no
    // pixel checked below is left from an earlier row.
    remove_scene_sprites(media);
    animate_tick(media);
    sprite* play = start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1);
    ASSERT_NE(play, nullptr);
    // The ender's own place differs from where its frames are drawn and from the successor's (200,
    // 300), so each of the three possible places gives its own result.
    play->x = 30;
    play->y = 40;
    play->motion_flags |= kMotionHostActor;
    play->succession_flags |= r.succession;
    play->state_flags |= r.state;
    play->draw_flags |= r.draw;
    play->linked = hidden_still("NEXT.BMP", 200, 300);
    // Both successors are set in every row, so choosing the wrong one would show up as the other
    // sprite becoming visible.
    play->second_successor = hidden_still("SECOND.BMP", 200, 300);
    // Chosen before the wait, because play has ended after it and is not read again.
    sprite* next = r.colour == kNext ? play->linked : play->second_successor;
    sprite* other = r.colour == kNext ? play->second_successor : play->linked;

    wait_til_done(media);
    EXPECT_TRUE(next->visible());
    EXPECT_FALSE(other->visible());
    EXPECT_NE(next->motion_flags & kMotionHostActor, 0);
    EXPECT_EQ(host_actor_sprite(media), next);
    // No tick is made after the wait, so the colour can only come from the ending step. The offset
    // of 5 lies well inside a 20 x 20 picture.
    EXPECT_EQ(h.pixel(r.x + 5, r.y + 5), r.colour);  // drawn by the step that ended the animation
    // (405, 75) lies in the last frame. It holds the successor if that took the frame's place, and
    // otherwise the background, which shows that the ended animation was erased.
    EXPECT_EQ(h.pixel(405, 75), r.x == 400 ? r.colour : kBack);
  }
}

// A linked sprite without kSuccHasSuccessor is not a successor. The extra tick makes sure it does
// not appear one step late either.
TEST_F(SuccessorTest, WithoutTheMarkNothingFollows) {
  Media& media = *h.media;
  sprite* play = start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1);
  ASSERT_NE(play, nullptr);
  sprite* next = hidden_still("NEXT.BMP", 200, 300);
  play->linked = next;
  wait_til_done(media);
  EXPECT_FALSE(next->visible());
  animate_tick(media);
  EXPECT_EQ(h.pixel(205, 305), kBack);
}

// hand_over is a separate way to continue, with its own mark in link_flags. The pointer is set in
// both rounds, so the mark alone decides; the sprite then shows at its own place, (150, 250).
TEST_F(SuccessorTest, TheHandOverSpriteGoesOnInTheSameStep) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked);
    Media& media = *h.media;
    remove_scene_sprites(media);
    animate_tick(media);
    sprite* play = start_anim_stream(media, "JMP.WF", -1, false, nullptr, 0, -1);
    ASSERT_NE(play, nullptr);
    sprite* next = hidden_still("SECOND.BMP", 150, 250);
    play->hand_over = next;
    if (marked) play->link_flags |= kLinkHandOver;
    wait_til_done(media);
    EXPECT_EQ(next->visible(), marked);
    EXPECT_EQ(h.pixel(155, 255), marked ? kSecond : kBack);  // drawn by the step that ended the animation
    EXPECT_EQ(h.pixel(405, 75), kBack);
  }
}

}  // namespace
}  // namespace pebbrin::testing
