// The carried object at its carrier's hand: its grip point from the carry table (else the middle of its
// bottom edge), in front of or behind the carrier as the frame says, and at the carrier's target once let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/host_motion.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

struct carry_row {
  const char* what;
  const char* carry_text;  // what the table adds
  int target_x, target_y, mode;
  bool order_request;
  int ball_x, ball_y;  // where the ball ends; -1: where it was
  bool in_front;
};

TEST(PlaceCarried, TheObjectGoesToTheHandLessItsGripPoint) {
  const std::vector<carry_row> rows = {
      {"grip at the middle of the bottom edge", "", 10, 20, 0, false, 100 + 10 - 10, 200 + 20 - 20, false},
      {"grip from the carry table", "BALL 4 6\n", 10, 20, 0, false, 100 + 10 - 4, 200 + 20 - 6, false},
      {"drawn in front", "", 10, 20, 1, false, 100, 200, true},
      {"behind with mode -1", "", 10, 20, -1, false, 100, 200, false},
      {"no target: stays", "", -1, -1, 0, false, -1, -1, false},
      {"target off the picture: stays", "", 641, 20, 0, false, -1, -1, false},
      {"no target, let go: at the carrier's target", "", -1, -1, 0, true, 400, 300, false},
  };
  for (const carry_row& r : rows) {
    SCOPED_TRACE(r.what);
    HostHarness host;
    Media& media = host.start(host_carry_text() + r.carry_text);
    sprite* ball = host.object("BALL.BMP", 50, 60);
    sprite* carrier = host.object("BOX.BMP", 90, 180);
    rect_list dirt;
    // The ball starts on the wrong side: in front of the carrier, or behind it when it should be in front.
    media.sprites.set_sprite_priority(*ball, r.mode == 1 ? 30 : 12, dirt);
    media.sprites.set_sprite_priority(*carrier, 15, dirt);
    carrier->carried = ball;
    carrier->motion_flags |= kMotionCarrying;
    carrier->target_x = 400;
    carrier->target_y = 300;
    if (r.order_request) carrier->host_marks |= kHostCarryOrder;
    set_carry_target(media, r.target_x, r.target_y, r.mode);
    place_carried(media, *carrier, 100, 200);
    EXPECT_EQ(ball->x, r.ball_x == -1 ? 50 : r.ball_x);
    EXPECT_EQ(ball->y, r.ball_y == -1 ? 60 : r.ball_y);
    if (r.ball_x != -1 && !r.order_request) {
      EXPECT_EQ(ball->priority < carrier->priority, r.in_front);
    }
  }
}

TEST(PlaceCarried, OnlyACarrierWithTheCarryingMarkMovesItsObject) {
  HostHarness host;
  Media& media = host.start();
  sprite* ball = host.object("BALL.BMP", 50, 60);
  sprite* carrier = host.object("BOX.BMP", 90, 180);
  carrier->carried = ball;
  set_carry_target(media, 10, 20, 0);
  place_carried(media, *carrier, 100, 200);
  EXPECT_EQ(ball->x, 50);
  carrier->motion_flags |= kMotionCarrying;
  place_carried(media, *carrier, 100, 200);
  EXPECT_EQ(ball->x, 100);
  animate_tick(media);
  EXPECT_EQ(host.pixel(105, 205), host_colours::kBall);
  EXPECT_EQ(host.pixel(55, 65), host_colours::kBack);
}

}  // namespace
}  // namespace pebbrin::testing
