// The scene's events in their smaller rules: the host under the mouse, selection objects, clicks while
// something plays, the blink, stacks of three, and a script without an environment.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptSet;

PreschoolScriptWriter host_script() {
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 60;
  env.backgrounds = {"BACK.BMP"};
  w.add(env);
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{300, 200, 379, 439}}, 300, 200};
  host.delay_seconds = 1;
  host.timeout = {"hostIdle"};
  host.clicked_on_set = {"hostClicked"};
  w.add(host);
  datakit::ScriptObject card;
  card.name = "card";
  card.hotspot = {{{10, 10, 49, 49}}, 10, 10};
  card.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptSelection |
               datakit::kScriptMoveable;
  card.getset = {"cardChosen"};
  w.add(card);
  w.add(ScriptSet{"hostIdle", {verb("STOREVAR", "hostIdle <G_pauseObj>")}});
  w.add(ScriptSet{"hostClicked", {verb("STOREVAR", "hostClicked yes")}});
  w.add(ScriptSet{"cardChosen", {verb("ADDLISTITEM", "chosen card")}});
  return w;
}

TEST(SceneEvents, HostAndSelectionClicksShiftTheSelections) {
  PlayHarness h;
  h.start(host_script());
  h.event(kEventIdle);
  h.event(kEventClick, 20, 20);  // a selection object is chosen, not carried
  EXPECT_FALSE(h.runner->carrying());
  EXPECT_EQ(h.list("chosen"), (std::vector<std::string>{"card"}));
  EXPECT_EQ(h.var("G_selectObj"), "card");
  h.event(kEventTimer, 310, 300);
  EXPECT_EQ(h.media.sparkle_target, &h.current().host_definition->current_spot);  // the host always sparkles
  h.event(kEventClick, 310, 300);
  EXPECT_EQ(h.var("hostClicked"), "yes");
  EXPECT_EQ(h.var("G_selectObj"), "host");
  EXPECT_EQ(h.var("G_selectObj2"), "card");
  EXPECT_EQ(h.var("G_prevObj"), "host");
  h.event(kEventClick, 20, 20);
  EXPECT_EQ(h.var("G_selectObj3"), "card");
}

TEST(SceneEvents, HostTimeOutAndClicksWhileSomethingPlays) {
  PlayHarness h;
  h.start(host_script());
  h.event(kEventIdle);
  for (int tick = 1; tick <= 8; ++tick) h.event(kEventTimer, 310, 300);
  EXPECT_EQ(h.var("hostIdle"), "-");
  h.event(kEventTimer, 310, 300);
  EXPECT_EQ(h.var("hostIdle"), "host");
  // While a play runs the scene is not idle: a click is not taken and no time-out counts.
  h.media.play_ticks = 100;
  EXPECT_FALSE(h.current().is_idle());
  EXPECT_EQ(h.current().click(), 1);
  h.event(kEventClick, 20, 20);
  EXPECT_TRUE(h.list("chosen").empty());
}

TEST(SceneEvents, TheBlinkTogglesByItsPeriodAndAClickEndsIt) {
  PlayHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptObject star;
  star.name = "star";
  star.asset = "STAR.BMP";
  star.hotspot = {{{10, 10, 49, 49}}, 10, 10};
  star.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptSticky;
  w.add(star);
  w.add(ScriptSet{"blinkEnd", {verb("STOREVAR", "ended yes")}});
  h.start(w);
  h.event(kEventIdle);
  object& o = h.named_object("star");
  h.current().flash.start_flash(h.current(), o, "DING.WAV", 2, "blinkEnd", 1);
  const std::string id = std::to_string(o.asset.handle);
  auto& clock = h.engine.platform.clock();
  h.media.calls.clear();
  clock.sleep_ms(150);
  h.event(kEventEngineTick);
  EXPECT_TRUE(h.media.calls.empty());  // 200 ms not yet passed
  clock.sleep_ms(60);
  h.event(kEventEngineTick);
  clock.sleep_ms(210);
  h.event(kEventEngineTick);
  clock.sleep_ms(210);
  h.event(kEventEngineTick);
  clock.sleep_ms(210);
  h.event(kEventEngineTick);
  EXPECT_EQ(h.media.calls, (std::vector<std::string>{"hide " + id, "show " + id, "play_sound DING.WAV 1",
                                                     "hide " + id, "show " + id}));
  h.media.calls.clear();
  clock.sleep_ms(210);
  h.event(kEventEngineTick);  // hidden again
  h.event(kEventClick, 600, 400);
  EXPECT_FALSE(h.current().flash.active());
  EXPECT_EQ(h.media.calls_of("show"), (std::vector<std::string>{"show " + id}));  // left visible
  EXPECT_EQ(h.var("ended"), "yes");
}

// Three block objects stacked on the floor: dropping onto the top one pushes the middle one aside.
TEST(SceneEvents, AStackOfThreeIsBrokenUpAndStackBlocksRuns) {
  PlayHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 60;
  env.backgrounds = {"BACK.BMP"};
  env.stack_blocks = {"stacked"};
  w.add(env);
  w.add(datakit::ScriptFloor{"floor", 440, {}, {}});
  for (const auto& [name, y] : {std::pair{"bottom", 401}, std::pair{"middle", 362}, std::pair{"top", 323}}) {
    datakit::ScriptObject block;
    block.name = name;
    block.asset = std::string(name).substr(0, 3) + ".BMP";
    block.hotspot = {{{100, static_cast<std::int16_t>(y), 139, static_cast<std::int16_t>(y + 39)}},
                     100,
                     static_cast<std::int16_t>(y)};
    block.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptBlock;
    w.add(block);
  }
  w.add(ScriptSet{"stacked", {verb("STOREVAR", "stacked yes")}});
  h.start(w);
  h.event(kEventIdle);
  object& top = h.named_object("top");
  object& middle = h.named_object("middle");
  ASSERT_EQ(top.support, &middle);
  ASSERT_EQ(middle.support, &h.named_object("bottom"));
  EXPECT_EQ(h.current().check_three_stack(top), 0u);  // the STACKBLOCKS set's result
  EXPECT_EQ(h.var("stacked"), "yes");
  // The top one is on the left half: the middle one goes to its right, then falls to the floor.
  EXPECT_EQ(h.media.sprite_rects[middle.asset.handle].left, 139);
  EXPECT_EQ(middle.support, &h.current().floor);
  EXPECT_EQ(h.current().check_three_stack(h.named_object("bottom")), 0u);  // no stack under it
}

TEST(SceneEvents, AScriptWithoutEnvironmentStillRuns) {
  PlayHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptObject plain;  // no asset: no sprite, its hit rectangle stays its own
  plain.name = "plain";
  plain.hotspot = {{{10, 10, 49, 49}}, 10, 10};
  plain.getset = {"took"};
  plain.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptSelection;
  w.add(plain);
  datakit::ScriptObject toy = plain;
  toy.name = "toy";
  toy.asset = "TOY.BMP";
  toy.hotspot = {{{200, 100, 239, 139}}, 200, 100};
  w.add(toy);
  w.add_intro("intro", {"begin"});
  w.add(ScriptSet{"begin", {verb("STOREVAR", "started yes")}});
  w.add(ScriptSet{"took", {verb("STOREVAR", "took <G_selectObj>")}});
  h.start(w);
  EXPECT_TRUE(h.media.held);  // held so that the start event comes
  h.event(kEventIdle);
  EXPECT_EQ(h.var("started"), "yes");
  EXPECT_FALSE(h.media.held);
  for (int tick = 0; tick < 20; ++tick) h.event(kEventTimer, 600, 400);
  EXPECT_EQ(h.event(kEventPress, 20, 20), 0);
  h.event(kEventClick, 20, 20);
  EXPECT_EQ(h.var("took"), "plain");
  // The toy fell to the bottom of the screen; its hit rectangle followed its sprite although the object
  // before it has no sprite.
  EXPECT_EQ(h.named_object("toy").spot.rects[0], (rect16{200, 441, 239, 480}));
  EXPECT_EQ(h.named_object("plain").spot.rects[0], (rect16{10, 10, 49, 49}));
}

TEST(SceneEvents, QuitStopsTheAmbientAndTheSettling) {
  PlayHarness h;
  h.start(host_script());
  h.event(kEventIdle);
  h.current().request_settle(0);
  h.current().ambient_playing = true;
  h.event(kEventQuit);
  EXPECT_EQ(h.current().settle_pending, 0);
  EXPECT_FALSE(h.current().ambient_playing);
  EXPECT_EQ(h.media.calls_of("interrupt_plays").size(), 1u);
}

// A play that would never end (a picture that never lands, a stream that never stops) holds a wait only
// until the program is asked to end: the close request ends every wait of the scene, at its start and in a
// set, and no later verb runs.
TEST(SceneEvents, AWaitEndsWhenTheProgramIsAskedToEnd) {
  struct Case {
    const char* where;
    bool at_start;
  };
  for (const Case& c : {Case{"the scene's start", true}, Case{"a set", false}}) {
    SCOPED_TRACE(c.where);
    PlayHarness h;
    PreschoolScriptWriter w = host_script();
    w.add(ScriptSet{"s", {verb("STOREVAR", "first yes"), verb("STOREVAR", "second yes")}});
    h.start(w);
    if (!c.at_start) h.event(kEventIdle);
    constexpr int kCloseAtStep = 3;
    h.media.play_ticks = 1000000;
    const int steps_before = h.media.wait_steps;
    h.media.on_wait_step = [&] {
      if (h.media.wait_steps - steps_before == kCloseAtStep) h.engine.window.quit_requested = true;
    };
    if (c.at_start) {
      h.event(kEventIdle);
    } else {
      h.perform("s");
      EXPECT_EQ(h.var("first"), "yes");
      EXPECT_EQ(h.var("second"), "-");
    }
    EXPECT_LE(h.media.wait_steps - steps_before, kCloseAtStep + 1);
  }
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

PreschoolScriptWriter carry_script(const std::string& icon) {
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 60;
  env.backgrounds = {"BACK.BMP"};
  env.carry_delay_seconds = 0;
  env.carry_timeout = {"tooLong"};
  w.add(env);
  w.add(datakit::ScriptFloor{"floor", 440, {}, {}});
  datakit::ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.BMP";
  ball.carry_icon = icon;
  ball.hotspot = {{{100, 401, 139, 440}}, 100, 401};
  ball.flags = datakit::kScriptEnabled | datakit::kScriptVisible | datakit::kScriptMoveable;
  ball.dropset = {"ownDrop"};
  w.add(ball);
  w.add(ScriptSet{"tooLong", {verb("ADDLISTITEM", "late <G_lastObj>")}});
  w.add(ScriptSet{"ownDrop", {verb("ADDLISTITEM", "own dropped")}});
  return w;
}

TEST(Carrying, CarryDelayZeroRunsTheTimeOutOnEverySecondTick) {
  PlayHarness h;
  h.start(carry_script(""));
  h.event(kEventIdle);
  h.event(kEventClick, 110, 410);
  ASSERT_TRUE(h.runner->carrying());
  h.event(kEventTimer, 110, 410);
  EXPECT_TRUE(h.list("late").empty());
  h.event(kEventTimer, 110, 410);
  EXPECT_EQ(h.list("late").size(), 1u);
  h.event(kEventTimer, 110, 410);
  h.event(kEventTimer, 110, 410);
  EXPECT_EQ(h.list("late").size(), 2u);
  // The drop runs the object's own drop set; the hit rectangle is the initial one at the drop point.
  h.runner->drop_carried_object(200, 300);
  EXPECT_EQ(h.list("own"), (std::vector<std::string>{"dropped"}));
  EXPECT_EQ(h.named_object("ball").spot.rects[0], (rect16{200, 300, 239, 339}));
  EXPECT_EQ(h.media.calls_of("choose_cursor"), (std::vector<std::string>{"choose_cursor 10"}));
}

TEST(Carrying, WithACarryIconTheIconIsCarriedAndTheObjectReturnsWhereItIsDropped) {
  PlayHarness h;
  h.start(carry_script("ICON.BMP"));
  h.event(kEventIdle);
  object& ball = h.named_object("ball");
  const std::int16_t own = ball.asset.handle;
  h.media.calls.clear();
  h.event(kEventClick, 110, 410);
  ASSERT_TRUE(h.runner->carrying());
  EXPECT_EQ(h.var("G_iconArt"), "ICON.BMP");
  const std::int16_t icon = ball.carry_icon.handle;
  EXPECT_EQ(h.media.calls_of("hide "), (std::vector<std::string>{"hide " + std::to_string(own)}));
  EXPECT_EQ(h.media.calls_of("create_sprite"),
            (std::vector<std::string>{"create_sprite ICON.BMP 100,401 2"}));
  h.runner->drag_carried_object(160, 301);
  EXPECT_EQ(h.media.sprite_rects[icon].left, 160);
  h.runner->drop_carried_object(160, 301);
  EXPECT_EQ(h.media.sprite_rects.count(icon), 0u);  // the icon is gone
  EXPECT_EQ(h.media.sprite_rects[ball.asset.handle].left, 160);
  EXPECT_EQ(ball.spot.rects[0], (rect16{160, 301, 199, 340}));
  // The restore runs once per drop.
  const std::size_t creates = h.media.calls_of("create_sprite").size();
  h.current().restore_after_carry(ball);
  EXPECT_EQ(h.media.calls_of("create_sprite").size(), creates);
}

}  // namespace
}  // namespace pebbrin::testing
