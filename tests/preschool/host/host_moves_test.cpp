// Starting the host's moves and stands: which base each plays, the marks and the depth order they leave, and
// the errors that leave the host as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "host_fixture.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

using namespace host_colours;

// The still is named after its stream with the ending changed, STAND.WF giving STAND.BMP. The
// probe at (110, 320) lies inside the 30 by 60 picture placed at (100, 300).
TEST(HostStand, TheStillTakesTheFirstPictureOfTheStandsStreamAndTheMark) {
  HostHarness host;
  Media& media = host.start();
  sprite* still = host.stand(100, 300);
  ASSERT_NE(still, nullptr);
  EXPECT_STREQ(still->name.name(), "STAND.BMP");
  EXPECT_EQ(find_actor_sprite(media), still);
  EXPECT_NE(still->motion_flags & kMotionHostStill, 0);
  EXPECT_EQ(host.pixel(110, 320), kStand);
  EXPECT_FALSE(media.host.host_carrying);
  EXPECT_STREQ(actor_name(media), "STAND.BMP");
}

TEST(HostStand, BodyModesChooseTheStandAndKeepOneHostMark) {
  struct row {
    int mode;
    const char* still;
    std::uint8_t colour;
    bool eyes;
  };
  // The rows run in order on one host, and the kBodyKeep rows rely on the row before them: the
  // same mode gives the eyes after kBodyEyes and the full stand after kBodyFull. Reordering the
  // rows changes what they expect.
  const std::vector<row> rows = {
      {kBodyEyes, "EYES.BMP", kEyes, true},
      {kBodyKeep, "EYES.BMP", kEyes, true},  // the eyes-only mode is kept
      {kBodyFull, "STAND.BMP", kStand, false},
      {kBodyKeep, "STAND.BMP", kStand, false},
  };
  HostHarness host;
  Media& media = host.start();
  host.stand(100, 300);
  for (const row& r : rows) {
    SCOPED_TRACE(r.still);
    sprite* still = actor_stand(media, -1, -1, r.mode, 2);  // the host's own place; one step follows
    ASSERT_NE(still, nullptr);
    EXPECT_STREQ(still->name.name(), r.still);
    EXPECT_EQ((still->host_marks & kHostEyesOnly) != 0, r.eyes);
    EXPECT_EQ(host.sprites_with_host_mark(), 1);
    EXPECT_EQ(host.pixel(110, 320), r.colour);
    // Both stands are 30 px wide and have no offset of their own, so changing between them must
    // not move the host.
    EXPECT_EQ(still->x, 100);
  }
}

TEST(HostStand, ANewStandIsPlacedOnTheOldOne) {
  struct row {
    const char* what;
    const char* old_stand;
    const char* new_stand;
    int x, y;  // asked for the new stand
    int still_x, still_y;
  };
  // Worked from an old stand 30 px wide at x 100: a 50 px stand moves by (30 - 50) / 2 = -10 to
  // 90. For 33 px, -3 / 2 gives -1 and so 99, where rounding down would give 98. A place given
  // outright is taken without centring. OFFSET.WF shows at (104, 306) when placed at (100, 300),
  // and a stand that follows it returns to (100, 300).
  const std::vector<row> rows = {
      {"wider, centred on the old", "STAND.WF", "WIDE50.WF", -1, -1, 90, 300},
      {"wider, at a place given", "STAND.WF", "WIDE50.WF", 200, 300, 200, 300},
      {"the halving goes toward zero", "STAND.WF", "WIDE33.WF", -1, -1, 99, 300},
      {"the old stand's own offset is taken back", "OFFSET.WF", "STAND.WF", -1, -1, 100, 300},
      {"the new stand's own offset is kept", "STAND.WF", "OFFSET.WF", -1, -1, 104, 306},
  };
  const auto stand_stream = [](int width, int dx, int dy) {
    datakit::preschool::WfWriter wf;
    wf.picture("BMPN", 0, 0, dx, dy, solid_bmp(width, kHostHeight, kEyes));
    return wf.bytes();
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    HostHarness host;
    // This table holds just two lines, with the old stream as the full stand and the new one as
    // the eyes stand. Changing the body mode from full to eyes is therefore what swaps one stream
    // for the other.
    Media& media =
        host.start(std::string("actstand 0 0 ") + r.old_stand + "\nacteyes 0 0 " + r.new_stand + "\n",
                   {{"WIDE50.WF", stand_stream(50, 0, 0)},
                    {"WIDE33.WF", stand_stream(33, 0, 0)},
                    {"OFFSET.WF", stand_stream(kHostWidth, 4, 6)}});
    ASSERT_NE(actor_stand(media, 100, 300, kBodyFull, 0), nullptr);
    sprite* still = actor_stand(media, r.x, r.y, kBodyEyes, 0);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->x, r.still_x);
    EXPECT_EQ(still->y, r.still_y);
  }
}

// The eyes stand is found in the table, so a host exists before the full stand is asked for. That
// second call must fail without moving the host to 200, taking its mark away or changing what the
// screen shows.
TEST(HostStand, ACarryTableWithoutTheStandLeavesTheHostAsItWas) {
  HostHarness host;
  Media& media = host.start(host_carry_text({"actstand"}) + "acteyes 0 0 EYES.WF\n");
  host.h.engine->options.set('S', true);
  sprite* eyes = actor_stand(media, 100, 300, kBodyEyes, 2);
  ASSERT_NE(eyes, nullptr);
  EXPECT_EQ(actor_stand(media, 200, 300, kBodyFull, 2), nullptr);
  EXPECT_EQ(media.host.last_error, "cary.txt doesn't have actstand");
  EXPECT_EQ(find_actor_sprite(media), eyes);
  EXPECT_EQ(eyes->x, 100);
  EXPECT_EQ(host.pixel(110, 320), kEyes);
}

// The still comes from the "actcryst" entry, not from "standcarry", which names another stream.
// The ball is held by its bottom middle: x is 200 + 25 - 10 = 215 and y is 300 + 30 - 20 = 310.
TEST(HostStand, TheCarryingStandHoldsTheObjectAtItsHand) {
  HostHarness host;
  Media& media = host.start();
  host.stand(100, 300);
  sprite* ball = host.object("BALL.BMP", 400, 400);
  sprite* still = actor_stand_carrying(media, ball->name.handle, 200, 300, 0);
  // Checked before the explicit animation step below, so the one tick counted here comes from the
  // stand call itself.
  EXPECT_EQ(host.scene->ticks, 1);  // the engine's heartbeat follows the carrying stand
  animate_tick(media);
  ASSERT_NE(still, nullptr);
  EXPECT_STREQ(still->name.name(), "CRYST.BMP");
  EXPECT_TRUE(media.host.host_carrying);
  EXPECT_EQ(still->carried, ball);
  EXPECT_EQ(ball->x, 200 + kHandX - kBallSize / 2);
  EXPECT_EQ(ball->y, 300 + kHandY - kBallSize);
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
  EXPECT_EQ(host.pixel(110, 320), kBack);  // the old stand went when the new one showed
  // Probed near the picture's top left corner, since the ball covers x 215 to 234 and y 310 to 329
  // of the new stand.
  EXPECT_EQ(host.pixel(203, 303), kCarryStand);
}

// `leave_out` takes keys out of the standard carry text and `more` is added at its end, so using
// both swaps one line for another. `stand` tells whether a host is placed before the walk is asked
// for.
struct error_row {
  const char* what;
  std::vector<std::string> leave_out;
  std::string more;
  bool stand;
  const char* text;
};

// The target 300 lies right of the host at 100, which makes "actwlkrt" the entry looked up. An
// absent entry is reported as a missing carynode, an entry without a file name as a missing
// carybranch. Without a host the walk fails even though the table is complete.
TEST(HostMoves, MissingHostsAndEntriesAreReportedAndStartNothing) {
  const std::vector<error_row> rows = {
      {"no host", {}, "", false, "Walking x non-exist base"},
      {"no walk entry", {"actwlkrt"}, "", true, "no carynode in walk-to x"},
      {"a walk entry without its file", {"actwlkrt"}, "actwlkrt 0 0\n", true, "no carybranch in walk-to x"},
  };
  for (const error_row& r : rows) {
    SCOPED_TRACE(r.what);
    HostHarness host;
    Media& media = host.start(host_carry_text(r.leave_out) + r.more);
    if (r.stand) host.stand(100, 300);
    EXPECT_EQ(actor_walk_to_x(media, 300, kBodyFull), nullptr);
    EXPECT_EQ(media.host.last_error, r.text);
    EXPECT_FALSE(anims_playing(media, false));
    EXPECT_TRUE(host.h.box_texts().empty());  // shown only with option S
  }
}

// No host is placed, so the walk fails, and dropping the background leaves no picture. Both the
// option and the missing background are set up before the call that reports the error.
TEST(HostMoves, WithOptionSAnErrorWithoutAPictureIsShownAsAMessage) {
  HostHarness host;
  Media& media = host.start();
  host.h.engine->options.set('S', true);
  media.display.background.reset();
  EXPECT_EQ(actor_walk_to_y(media, 300, kBodyFull), nullptr);
  const auto texts = host.h.box_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Walking y non-exist base");
}

// The ball is on the screen but was never taken. Unlike a walk without a host, this is not treated
// as an error, so last_error stays empty.
TEST(HostMoves, PuttingDownWithoutCarryingDoesNothing) {
  HostHarness host;
  Media& media = host.start();
  host.stand(100, 300);
  host.object("BALL.BMP", 400, 340);
  EXPECT_EQ(actor_go_put(media, 300, 300), nullptr);
  EXPECT_FALSE(anims_playing(media, false));
  EXPECT_EQ(media.host.last_error, "");
}

// This message appears although option S is not set, unlike the walk errors above.
TEST(HostMoves, FetchingWhatHasNoSpriteSaysSo) {
  HostHarness host;
  Media& media = host.start();
  host.stand(100, 300);
  EXPECT_EQ(actor_go_get(media, "NOTHERE.BMP", -1), nullptr);
  const auto texts = host.h.box_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "actor_go_get no object");
}

struct fetch_row {
  const char* what;
  int ball_x, ball_y;
  bool ball_in_front;
  const char* base;
  bool in_place;
};

// With the target at left + 9, the distances are 92 + 9 - 100 = 1 and 140 + 9 - 100 = 49, both in
// place, while 141 gives 50 and 91 gives 0, both walked to. The in-place range is thus 1 to 49.
// The same x with the ball at y 250 selects the upward fetch.
TEST(HostMoves, AnObjectJustRightOfTheHostIsPickedUpInPlace) {
  // The host stands at (100, 300); the ball's target x is its left + 9.
  const std::vector<fetch_row> rows = {
      {"1 px right", 92, 320, false, "GETDB.WF", true},
      {"49 px right", 140, 320, false, "GETDB.WF", true},
      {"above the host", 120, 250, false, "GETUR.WF", true},
      {"the object in front", 120, 320, true, "PICKUP.WF", true},
      {"50 px right: walked to", 141, 320, false, "WALKR.WF", false},
      {"at the host's x: walked to", 91, 320, false, "WALKL.WF", false},
      {"left of the host", 20, 320, false, "WALKL.WF", false},
  };
  for (const fetch_row& r : rows) {
    SCOPED_TRACE(r.what);
    HostHarness host;
    Media& media = host.start();
    sprite* still = host.stand(100, 300);
    sprite* ball = host.object("BALL.BMP", r.ball_x, r.ball_y);
    rect_list dirt;
    // A smaller priority number is nearer the front: 10 puts the ball before the host, the still's
    // own number plus 5 puts it behind. This is set after both sprites exist, because it is
    // measured against the still.
    media.sprites.set_sprite_priority(*ball, r.ball_in_front ? 10 : still->priority + 5, dirt);
    sprite* move = actor_go_get(media, "BALL.BMP", ball->name.handle);
    ASSERT_NE(move, nullptr);
    EXPECT_STREQ(move->name.name(), r.base);
    EXPECT_EQ((move->motion_flags & kMotionWalking) != 0, !r.in_place);
    // The link to the ball, the fetch mark and the carrying state are expected as soon as the move
    // starts, including in the rows where the host still has to walk to the ball.
    EXPECT_EQ(move->carried, ball);
    EXPECT_TRUE(move->fetch_mark);
    EXPECT_TRUE(media.host.host_carrying);
    EXPECT_EQ(host_actor_sprite(media), move);
    EXPECT_EQ(host.sprites_with_host_mark(), 1);
  }
}

// Smaller numbers are in front, so the box at 11 starts before the host at 14, while the ball at
// 20 and the mouse-carried picture at 30 start behind it. After the fetch starts, the box must
// have a larger number than the move and the carried picture must have come to 10.
TEST(HostMoves, AfterAFetchObjectsInFrontGoBehindAndCarriedOnesComeToTheFront) {
  HostHarness host;
  Media& media = host.start();
  sprite* still = host.stand(100, 300);
  sprite* ball = host.object("BALL.BMP", 300, 340);
  sprite* box = host.object("BOX.BMP", 500, 340);
  // Shares its picture name with `box`; the handle given to the mouse carry below is what tells
  // the two apart.
  sprite* carried = host.object("BOX.BMP", 20, 20);
  carry_state& mouse_carry = host.h.engine->script.carry;  // the child carries it with the mouse
  mouse_carry.carrying = true;
  mouse_carry.item.handle = carried->name.handle;
  rect_list dirt;
  media.sprites.set_sprite_priority(*still, 14, dirt);
  media.sprites.set_sprite_priority(*box, 11, dirt);
  media.sprites.set_sprite_priority(*ball, 20, dirt);
  media.sprites.set_sprite_priority(*carried, 30, dirt);
  sprite* move = actor_go_get(media, "BALL.BMP", ball->name.handle);
  ASSERT_NE(move, nullptr);
  EXPECT_GT(box->priority, move->priority);  // was in front of the host
  EXPECT_EQ(carried->priority, 10);
  // The old still remains as a sprite after the move starts, but behind it.
  EXPECT_GT(still->priority, move->priority);
}

TEST(HostMoves, WithoutASceneNothingIsResorted) {
  HostHarness host;
  Media& media = host.start();
  // Destroys the counting scene, so host.scene must not be read from here on.
  host.h.engine->scene.reset();
  sprite* still = host.stand(100, 300);
  sprite* carried = host.object("BOX.BMP", 20, 20);
  carry_state& mouse_carry = host.h.engine->script.carry;  // would come to the front with a scene
  mouse_carry.carrying = true;
  mouse_carry.item.handle = carried->name.handle;
  rect_list dirt;
  media.sprites.set_sprite_priority(*still, 14, dirt);
  media.sprites.set_sprite_priority(*carried, 30, dirt);
  ASSERT_NE(actor_walk_to_x(media, 300, kBodyFull), nullptr);
  // The walk itself starts, but the carried picture keeps 30, where the fetch with a scene brings
  // it to 10.
  EXPECT_EQ(carried->priority, 30);
}

// The carrying state is set by hand with no object attached, to show that a plain walk clears it.
// The walk links back to the still it started from and takes over the host mark, which the still
// loses, and the walk's stream is flagged as the host's as well.
TEST(HostMoves, AWalkStartsFromTheHostAndHandsTheMarkToTheWalk) {
  HostHarness host;
  Media& media = host.start();
  sprite* still = host.stand(100, 300);
  media.host.host_carrying = true;
  sprite* walk = actor_walk_to_x(media, 300, kBodyFull);
  ASSERT_NE(walk, nullptr);
  EXPECT_STREQ(walk->name.name(), "WALKR.WF");
  EXPECT_FALSE(media.host.host_carrying);
  EXPECT_EQ(walk->linked, still);
  EXPECT_NE(walk->walk_flags & kWalkHorizontal, 0);
  EXPECT_EQ(walk->target_x, 300);
  EXPECT_EQ(host_actor_sprite(media), walk);
  EXPECT_EQ(still->motion_flags & kMotionHostActor, 0);
  ASSERT_NE(media.find_stream(walk->stream), nullptr);
  EXPECT_TRUE(media.find_stream(walk->stream)->host());
}

}  // namespace
}  // namespace pebbrin::testing
