// The host's play requests: what they do with missing assets, the walk style they keep, and the host's hold
// on an object that a base change replaces.
#include "preschool/runtime/engine/host_requests.h"

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "preschool/runtime/engine/animate_step.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/engine/base_changes.h"
#include "preschool/runtime/engine/wait_loop.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"

namespace pebbrin::testing {
namespace {

using namespace host_colours;

TEST(HostRequests, AMissingObjectIsNeitherFetchedNorHeld) {
  HostHarness host;
  Media& media = host.start();
  sprite* still = host.stand(100, 300);
  host_get(media, {"GONE.BMP", -1}, false);
  EXPECT_FALSE(media.host.host_carrying);
  EXPECT_EQ(find_actor_sprite(media), still);
  host_stand(media, 200, 300, kBodyFull, 0, {"GONE.BMP", -1}, false);
  EXPECT_EQ(find_actor_sprite(media), still);  // nothing happened
  EXPECT_EQ(still->x, 100);
  sprite* ball = host.object("BALL.BMP", 400, 400);
  host_stand(media, 200, 300, kBodyFull, 0, {"BALL.BMP", ball->name.handle}, false);
  sprite* holder = find_actor_sprite(media);
  ASSERT_NE(holder, nullptr);
  EXPECT_STREQ(holder->name.name(), "CRYST.BMP");
  EXPECT_EQ(holder->carried, ball);
  host_stand(media, -1, -1, kBodyFull, 0, {}, false);
  EXPECT_STREQ(find_actor_sprite(media)->name.name(), "STAND.BMP");
  EXPECT_FALSE(media.host.host_carrying);
}

TEST(HostRequests, TheWalkStyleStaysUntilTheNextWalkOrScene) {
  HostHarness host;
  Media& media = host.start(host_carry_text() + "actwlkrs 0 0 WALKL.WF\n");
  sprite* still = host.stand(100, 300);
  host_walk_to_x(media, 110, 7, kBodyFull, false);  // the style's walk (here a walk picture of its own)
  EXPECT_EQ(media.host.walk_style, 7);
  EXPECT_EQ(find_actor_sprite(media), still);
  EXPECT_EQ(host.pixel(still->x + 5, 320), kWalkLeft);
  reset_host_for_scene(media);
  EXPECT_EQ(media.host.walk_style, kDefaultWalkStyle);
  host_walk_to_x(media, 300, 8, kBodyFull, false);  // no "actwlkrm": nothing walks
  EXPECT_EQ(media.host.last_error, "no carynode in walk-to x");
  EXPECT_EQ(media.host.walk_style, 8);
}

TEST(HostRequests, ABaseChangeOfTheCarriedObjectKeepsItInTheHostsHand) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish);
    HostHarness host;
    Media& media = host.start();
    host.stand(100, 300);
    sprite* ball = host.object("BALL.BMP", 400, 400);
    sprite* still = actor_stand_carrying(media, ball->name.handle, 200, 300, 0);
    ASSERT_NE(still, nullptr);
    sprite* box = replace_anim_for_item(media, "BOX.BMP", "BALL.BMP", ball->name.handle, 215, 310, finish);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(still->carried, box);
    if (!finish) continue;
    // The finished ball is still there: the links go back to it, the host's only.
    sprite* other = host.object("BALL.BMP", 20, 20);
    other->carried = box;
    retarget_actor_links(media, ball, box);
    EXPECT_EQ(still->carried, ball);
    EXPECT_EQ(other->carried, box);
  }
}

}  // namespace
}  // namespace pebbrin::testing
