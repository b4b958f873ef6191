// Ambient choice and countdown, and the landing test's margins and supports.
#include <gtest/gtest.h>

#include <map>

#include "play_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptAmbient;

PreschoolScriptWriter ambient_script(std::vector<std::int16_t> frequencies, std::int16_t ambient_delay) {
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"BACK.BMP"};
  env.ambient_delay = ambient_delay;
  env.delay_seconds = 60;  // no idle time-out in the way of the ambients
  w.add(env);
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    ScriptAmbient a;
    a.name = "amb" + std::to_string(i);
    a.file_name = "AMB" + std::to_string(i) + ".WF";
    a.frequency = frequencies[i];
    w.add(a);
  }
  return w;
}

TEST(Ambients, WeightsAboveZeroAloneAreChosenInProportion) {
  PlayHarness h;
  h.start(ambient_script({0, 3, -5, 1, 30000, 30000}, 0));
  std::map<std::string, int> chosen;
  for (int i = 0; i < 4000; ++i) chosen[*h.current().choose_ambient()->name]++;
  EXPECT_EQ(chosen.count("amb0"), 0u);
  EXPECT_EQ(chosen.count("amb2"), 0u);  // a negative weight never plays and does not skew the others
  EXPECT_EQ(h.current().total_weight, 60004);
  EXPECT_GT(chosen["amb4"], 1700);
  EXPECT_GT(chosen["amb5"], 1700);
  PlayHarness none;
  none.start(ambient_script({0, 0}, 0));
  EXPECT_EQ(none.current().choose_ambient(), nullptr);
}

TEST(Ambients, CountdownFromTheEnvironmentsDelay) {
  PlayHarness h;
  h.start(ambient_script({1}, 5));
  for (int i = 0; i < 50; ++i) {
    h.current().reset_ambient_delay();
    EXPECT_GE(h.current().ambient_countdown, 40);
    EXPECT_LE(h.current().ambient_countdown, 43);
  }
}

TEST(Ambients, PlayWhenTheCountdownRunsOutUntilTheirEnd) {
  PlayHarness h;
  h.start(ambient_script({1}, 0));
  h.event(kEventIdle);
  scene& s = h.current();
  s.ambient_countdown = 2;
  h.event(kEventTimer, 600, 400);
  h.event(kEventTimer, 600, 400);
  EXPECT_TRUE(h.media.calls_of("stream").empty());
  h.event(kEventTimer, 600, 400);
  EXPECT_EQ(h.media.calls_of("stream"), (std::vector<std::string>{"stream AMB0.WF"}));
  EXPECT_TRUE(s.ambient_playing);
  h.event(kEventTimer, 600, 400);
  EXPECT_EQ(h.media.calls_of("stream").size(), 1u);  // one at a time
  h.media.done();
  EXPECT_FALSE(s.ambient_playing);
  EXPECT_LE(s.ambient_countdown, 3);
  // Switched off, no countdown runs out.
  h.engine.script.ambients_disabled = true;
  s.ambient_countdown = 0;
  h.event(kEventTimer, 600, 400);
  EXPECT_EQ(h.media.calls_of("stream").size(), 1u);
}

TEST(Ambients, ADisabledOrMissingAmbientIsNotPlayedAndTheCountdownStaysOut) {
  PlayHarness h;
  PreschoolScriptWriter w = ambient_script({}, 0);
  ScriptAmbient off;
  off.name = "off";
  off.file_name = "OFF.WF";
  off.frequency = 1;
  off.enabled = 0;
  w.add(off);
  h.start(w);
  h.event(kEventIdle);
  h.current().ambient_countdown = 0;
  h.event(kEventTimer, 600, 400);
  EXPECT_FALSE(h.current().ambient_playing);
  EXPECT_EQ(h.current().ambient_countdown, 0);
  EXPECT_TRUE(h.media.calls_of("stream").empty());
}

// A shelf from x 300, 100 wide, at y 200, and a block object standing on the floor.
PreschoolScriptWriter landing_script() {
  PreschoolScriptWriter w;
  datakit::ScriptShelf shelf;
  shelf.name = "shelf1";
  shelf.position = {300, 200, 0};
  shelf.width = 100;
  shelf.dropset = {"onShelf"};
  w.add(shelf);
  w.add(datakit::ScriptFloor{"floor", 440, {"onFloor"}, {}});
  datakit::ScriptObject block;
  block.name = "block";
  block.asset = "BLOCK.BMP";
  block.hotspot = {{{0, 0, 0, 0}}, 500, 401};
  block.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptBlock;
  block.dropset = {"onBlock"};
  w.add(block);
  datakit::ScriptObject toy = block;
  toy.name = "toy";
  toy.asset = "TOY.BMP";
  toy.hotspot = {{{0, 0, 0, 0}}, 0, 0};
  toy.flags = datakit::kScriptEnabled | datakit::kScriptVisible;
  toy.dropset = {};
  w.add(toy);
  w.add(datakit::ScriptSet{"onShelf", {verb("ADDLISTITEM", "drops shelf")}});
  w.add(datakit::ScriptSet{"onFloor", {verb("ADDLISTITEM", "drops floor")}});
  w.add(datakit::ScriptSet{"onBlock", {verb("ADDLISTITEM", "drops block")}});
  return w;
}

struct MarginCase {
  const char* name;
  std::int16_t left;  // of the 40-pixel toy whose bottom is at the shelf's top
  bool lands;
};

class LandingMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(LandingMargins, OverlapMoreThan20PixelsOnEachSide) {
  PlayHarness h;
  h.start(landing_script());
  h.event(kEventIdle);
  object& toy = h.named_object("toy");
  h.media.sprite_rects[toy.asset.handle] =
      rect16{GetParam().left, 161, static_cast<std::int16_t>(GetParam().left + 39), 200};
  EXTENDED_CMD* drop_set = nullptr;
  const std::int16_t distance = h.current().find_landing(toy, drop_set);
  if (GetParam().lands) {
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(toy.support_kind, kSupportShelf);
    EXPECT_NE(drop_set, nullptr);
  } else {
    EXPECT_EQ(distance, 440 - 200);  // nothing below but the floor
    EXPECT_EQ(toy.support_kind, kSupportNone);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LandingMargins,
                         ::testing::Values(MarginCase{"right_edge_20_past_the_left_end", 281, false},
                                           MarginCase{"right_edge_21_past_the_left_end", 282, true},
                                           MarginCase{"left_edge_20_before_the_right_end", 380, false},
                                           MarginCase{"left_edge_21_before_the_right_end", 379, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Landing, ObjectsLandOnBlocksAndTheFloorAndDropSetsRunOnce) {
  PlayHarness h;
  h.start(landing_script());
  h.event(kEventIdle);
  scene& s = h.current();
  object& toy = h.named_object("toy");
  object& block = h.named_object("block");
  EXPECT_EQ(block.support, &s.floor);  // settled at the start, quietly
  EXPECT_TRUE(h.list("drops").empty());
  // Over the block: lands on it, G_hitObj names it; its drop set runs.
  h.media.sprite_rects[toy.asset.handle] = rect16{510, 300, 549, 339};
  s.request_settle(0);
  for (int i = 0; i < 10; ++i) h.event(kEventEngineTick);
  EXPECT_EQ(toy.support, &block);
  EXPECT_EQ(toy.support_kind, kSupportObject);
  EXPECT_EQ(toy.support_name, "floor");  // the bottom of its stack
  EXPECT_EQ(h.var("G_hitObj"), "block");
  EXPECT_EQ(h.media.sprite_rects[toy.asset.handle].bottom, 401);  // on the block's top
  // Over nothing but the floor: falls there; landing on the floor leaves G_hitObj alone.
  h.media.sprite_rects[toy.asset.handle] = rect16{100, 300, 139, 339};
  s.request_settle(0);
  for (int i = 0; i < 10; ++i) h.event(kEventEngineTick);
  EXPECT_EQ(toy.support, &s.floor);
  EXPECT_EQ(h.var("G_hitObj"), "block");
  EXPECT_EQ(h.list("drops"), (std::vector<std::string>{"block", "floor"}));
  // Resting already: a further settle runs no drop set.
  s.request_settle(0);
  for (int i = 0; i < 3; ++i) h.event(kEventEngineTick);
  EXPECT_EQ(h.list("drops").size(), 2u);
  EXPECT_EQ(s.settle_pending, 0);
}

TEST(Landing, WithoutAFloorSpritesAreKeptAboveTheScreensBottom) {
  PlayHarness h;
  datakit::PreschoolScriptWriter w;
  datakit::ScriptObject toy;
  toy.name = "toy";
  toy.asset = "TOY.BMP";
  toy.hotspot = {{{100, 100, 139, 139}}, 100, 100};
  toy.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptMoveable;
  w.add(toy);
  h.start(w);
  h.event(kEventIdle);
  EXPECT_EQ(h.current().play_height(), 480);
  EXPECT_EQ(h.media.sprite_rects[h.named_object("toy").asset.handle].bottom, 480);  // fell to the bottom
  // Dragged down past the bottom, the carried sprite is held above it.
  h.event(kEventClick, 110, 450);
  ASSERT_TRUE(h.runner->carrying());
  h.runner->drag_carried_object(100, 600);
  EXPECT_EQ(h.media.sprite_rects[h.named_object("toy").asset.handle].top, 480 - 1 - 40);
  EXPECT_EQ(h.media.calls_of("place_cursor").back(), "place_cursor 100,439");  // the cursor follows the clamp
}

}  // namespace
}  // namespace pebbrin::testing
