// The host end to end, headless: it walks to the ball, picks it up (the pick-up stream the walk goes on
// with), carries it across with the ball at its hand at every step and puts it down; and host requests nested
// in the completion of another host play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "host_fixture.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_changes.h"
#include "preschool/runtime/engine/host_requests.h"
#include "preschool/runtime/engine/play_requests.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_moves.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

using namespace host_colours;

// Runs the wait loop's passes until the plays end, calling `each` after every pass.
template <class F>
void wait_watching(Media& media, F&& each) {
  for (int pass = 0; plays_running(media) && pass < 20000; ++pass) {
    wait_pass(media);
    each();
  }
  ASSERT_FALSE(plays_running(media));
}

class HostFetchCarry : public ::testing::Test {
 protected:
  void SetUp() override {
    Media& media = host.start();
    still = host.stand(100, 300);
    ball = host.object("BALL.BMP", 300, 340);  // bottom 359, level with the host's
    ASSERT_NE(still, nullptr);
    ASSERT_LT(still->priority, ball->priority);  // the host is drawn in front: the pick-up from the ground
    settles = 0;
    media.request_settle = [this] { ++settles; };
  }

  HostHarness host;
  sprite* still = nullptr;
  sprite* ball = nullptr;
  int settles = 0;
};

TEST_F(HostFetchCarry, TheHostFetchesCarriesAndPutsDownTheBall) {
  Media& media = *host.h.media;
  // Fetch: the walk goes round until it is near the ball, then the pick-up follows on the same stream.
  std::vector<std::string> seen;
  host_get(media, {"BALL.BMP", ball->name.handle}, false);
  EXPECT_FALSE(plays_running(media));
  sprite* holder = find_actor_sprite(media);
  ASSERT_EQ(holder, still);  // the host's still stands again, with the mark
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
  EXPECT_TRUE(media.host.host_carrying);
  EXPECT_EQ(holder->carried, ball);
  // The walk stopped with the host's left 30 px short of the ball's middle (309), and the pick-up played
  // there: the host stands with the pick-up's last picture, the ball at its hand, in front of it.
  EXPECT_EQ(holder->x, 279);
  EXPECT_EQ(host.pixel(285, 350), kGetDb);
  EXPECT_EQ(ball->x, 279 + kHandX - kBallSize / 2);
  EXPECT_EQ(ball->y, 300 + kHandY - kBallSize);
  EXPECT_EQ(host.pixel(ball->x + 15, ball->y + 5), kBall);
  EXPECT_LT(ball->priority, holder->priority);
  EXPECT_EQ(host.pixel(110, 320), kBack);
  EXPECT_EQ(media.host.hand_x, kHandX);

  // Carry and put down: the ball keeps to the hand of every carrying picture drawn.
  ASSERT_NE(actor_go_put(media, 500, 330), nullptr);
  int carried_steps = 0;
  wait_watching(media, [&] {
    sprite* mover = host_actor_sprite(media);
    if (mover == nullptr || (mover->motion_flags & kMotionWalking) == 0 || mover->carried != ball) return;
    const frame_cell* c = current_cell(*mover);
    if (c == nullptr || !c->picture) return;
    ++carried_steps;
    EXPECT_EQ(ball->x, c->x + kHandX - kBallSize / 2);
    EXPECT_EQ(ball->y, c->y + kHandY - kBallSize);
  });
  EXPECT_GT(carried_steps, 10);
  // The put-down let go of the ball at the place asked for; the host stands where the carry stopped.
  EXPECT_EQ(ball->x, 500);
  EXPECT_EQ(ball->y, 330);
  EXPECT_EQ(settles, 1);
  holder = find_actor_sprite(media);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->carried, nullptr);
  EXPECT_EQ(holder->x, 488);  // 12 px (putgdxy) short of the place
  EXPECT_EQ(host.pixel(490, 305), kPutRle);
  EXPECT_EQ(host.pixel(519, 345), kBall);
  EXPECT_GT(ball->priority, holder->priority);  // not lower than the host: put behind it
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
  EXPECT_EQ(host.pixel(290, 320), kBack);

  // Once the ball is down the host carries nothing: another put-down does nothing at all.
  EXPECT_FALSE(media.host.host_carrying);
  EXPECT_EQ(actor_go_put(media, 100, 330), nullptr);
  EXPECT_EQ(ball->x, 500);
}

TEST_F(HostFetchCarry, AWalkLeftEndsOnItsTargetAndLeavesTheHostThere) {
  Media& media = *host.h.media;
  host_walk_to_x(media, 30, 4, kBodyFull, false);
  sprite* holder = find_actor_sprite(media);
  ASSERT_EQ(holder, still);
  // Reached when the host's left is below 34 (nearlr 4); put 20 px (getgdxy) left of the target.
  EXPECT_EQ(holder->x, 10);
  EXPECT_EQ(host.pixel(15, 320), kWalkLeft);
  EXPECT_EQ(host.pixel(110, 320), kBack);
  EXPECT_FALSE(media.host.host_carrying);
}

TEST_F(HostFetchCarry, AVerticalWalkEndsOnItsTarget) {
  Media& media = *host.h.media;
  ASSERT_NE(actor_walk_to_y(media, 380, kBodyFull), nullptr);
  wait_til_done(media);
  sprite* holder = find_actor_sprite(media);
  ASSERT_EQ(holder, still);
  // Down, reached past 373 (nearud 7), put 5 px (getgdxyy) above the target.
  EXPECT_EQ(holder->y, 375);
  EXPECT_EQ(holder->x, 100);
  EXPECT_EQ(host.pixel(110, 430), kWalkDown);
}

TEST_F(HostFetchCarry, ACompletionThatPlaysAgainNestsAndLeavesOneHost) {
  Media& media = *host.h.media;
  int depth_inside = -1;
  bool walked = false;
  // The host's speech ends; its completion walks the host (a request that waits inside the step that ran
  // the completion), and that walk's completion-free wait ends before the outer wait does.
  sprite* talk = actor_do_base(media, "TALK.WF",
                               [&] {
                                 depth_inside = media.plays.animate_depth;
                                 EXPECT_EQ(find_actor_sprite(media), still);
                                 host_walk_to_x(media, 300, 4, kBodyFull, false);
                                 walked = true;
                               },
                               0, {});
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(host_actor_sprite(media), talk);
  wait_til_done(media);
  EXPECT_TRUE(walked);
  EXPECT_EQ(depth_inside, 0);  // completions run once their step is over
  EXPECT_EQ(media.plays.animate_depth, 0);
  EXPECT_EQ(find_actor_sprite(media), still);
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
  EXPECT_EQ(still->x, 270);  // 30 px short of 300
  EXPECT_EQ(host.pixel(275, 320), kWalkRight);
}

TEST_F(HostFetchCarry, AHostPlayWithoutRelocationLeavesTheHostWhereItStood) {
  Media& media = *host.h.media;
  for (const bool relocate : {false, true}) {
    SCOPED_TRACE(relocate);
    host_play(media, "TALK.WF", kPlayHostBase, relocate ? kPlayFlagRelocate : 0, false);
    EXPECT_EQ(find_actor_sprite(media), still);
    EXPECT_EQ(still->x, relocate ? 105 : 100);  // the last picture stood 5 px right
    EXPECT_EQ(host.pixel(102, 320), relocate ? kBack : kStand);
    EXPECT_EQ(host.pixel(132, 320), relocate ? kTalk : kBack);
  }
}

TEST(HostWalks, AWalkWhoseRoundsGetNoNearerEndsWhereItIs) {
  // Walk streams that stand still or go the wrong way would go round for ever.
  struct row {
    const char* what;
    int step;
  };
  for (const row r : {row{"standing still", 0}, row{"the wrong way", -10}}) {
    SCOPED_TRACE(r.what);
    datakit::preschool::WfWriter wf;
    for (int i = 0; i < 4; ++i)
      wf.picture("BMPN", 0, i * 100, i * r.step, 0, solid_bmp(kHostWidth, kHostHeight, 70));
    HostHarness host;
    Media& media =
        host.start(host_carry_text({"actwlkrt"}) + "actwlkrt 0 0 ODDWALK.WF\n", {{"ODDWALK.WF", wf.bytes()}});
    sprite* still = host.stand(100, 300);
    host_walk_to_x(media, 400, 4, kBodyFull, false);
    EXPECT_FALSE(plays_running(media));
    EXPECT_EQ(find_actor_sprite(media), still);
    EXPECT_EQ(still->x, 100 + 3 * r.step);  // where its one round ended
    EXPECT_LT(media.handlist.size(), 2u);
  }
}

TEST_F(HostFetchCarry, AFetchCutShortLeavesTheHostHoldingNothing) {
  Media& media = *host.h.media;
  // Stopped before its first picture, and on the way.
  for (const int passes : {10, 900}) {
    SCOPED_TRACE(passes);
    const int from = still->x;
    ASSERT_NE(actor_go_get(media, "BALL.BMP", ball->name.handle), nullptr);
    for (int i = 0; i < passes; ++i) wait_pass(media);
    ASSERT_TRUE(plays_running(media));
    interrupt_plays(media);
    wait_til_done(media);
    sprite* holder = find_actor_sprite(media);
    ASSERT_EQ(holder, still);
    EXPECT_EQ(holder->carried, nullptr);
    EXPECT_FALSE(media.host.host_carrying);
    if (passes == 10) {
      EXPECT_EQ(holder->x, from);  // where it stood
    } else {
      EXPECT_GT(holder->x, from);  // where it was stopped
      EXPECT_LT(holder->x, 279);
    }
    EXPECT_EQ(host.pixel(holder->x + 2, 302), passes == 10 ? kStand : kWalkRight);
    EXPECT_EQ(ball->x, 300);
    EXPECT_EQ(actor_go_put(media, 500, 330), nullptr);
  }
}

TEST_F(HostFetchCarry, AHostPlayNotWaitedForReturnsAtOnce) {
  Media& media = *host.h.media;
  host_play(media, "TALK.WF", kPlayHostBase, 0, true);
  sprite* talk = host_actor_sprite(media);
  ASSERT_NE(talk, nullptr);
  EXPECT_STREQ(talk->name.name(), "TALK.WF");
  EXPECT_TRUE(anims_playing(media, false));
  EXPECT_FALSE(plays_running(media));
  for (int i = 0; i < 1000 && anims_playing(media, false); ++i) wait_pass(media);
  EXPECT_EQ(find_actor_sprite(media), still);
}

TEST_F(HostFetchCarry, HostPlaysWithoutAHostTellAndPlayNothing) {
  Media& media = *host.h.media;
  remove_sprite(media, still);
  animate_tick(media);
  std::vector<end_record> records{{ball->name.handle, 10, 10, 10, 2}};
  EXPECT_EQ(actor_do_base(media, "TALK.WF", nullptr, 0, records), nullptr);
  EXPECT_EQ(media.host.last_error, "Doing a non-exist base");
  EXPECT_FALSE(plays_running(media));
  EXPECT_EQ(ball->x, 300);
}

TEST_F(HostFetchCarry, ASpeechThatChangesTheBaseLeavesTheNewBaseAndTheObject) {
  Media& media = *host.h.media;
  stop_anim(media, "BALL.BMP", ball->name.handle, true);  // hidden while the host speaks
  animate_tick(media);
  EXPECT_EQ(host.pixel(305, 345), kBack);
  host_speech_change_base(media, {"TALK.WF", -1}, 400, 100, {"NEWBASE.BMP", -1},
                          {"BALL.BMP", ball->name.handle}, false, false);
  EXPECT_FALSE(plays_running(media));
  animate_tick(media);
  EXPECT_EQ(host.pixel(405, 105), kTalkNew);
  EXPECT_EQ(host.pixel(305, 345), kBall);
}

}  // namespace
}  // namespace pebbrin::testing
