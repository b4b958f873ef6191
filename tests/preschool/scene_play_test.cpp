// A loaded script driven only through the scene events the window passes: the start, hovering, the hover
// time-outs, a click that picks an object up, its drop onto a shelf, a scene change and the end of the game.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptSet;

// A ball and a box standing on the floor at the same place, a cube floating above a shelf, a goal whose
// object goal matches the ball.
PreschoolScriptWriter play_script() {
  using namespace datakit;
  PreschoolScriptWriter w;
  ScriptEnvironment env;
  env.name = "env";
  env.delay_seconds = 1;
  env.timeout = {"envIdle"};
  env.backgrounds = {"BACK.BMP"};
  env.mouse_position = {600, 20, 0};
  w.add(env);
  w.add(ScriptFloor{"floor", 440, {}, {}});
  ScriptShelf shelf;
  shelf.name = "shelf1";
  shelf.position = {300, 200, 0};
  shelf.width = 200;
  shelf.dropset = {"onShelf"};
  w.add(shelf);
  ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.BMP";
  ball.hotspot = {{{100, 401, 139, 440}}, 100, 401};
  ball.flags = kScriptMoveable | kScriptEnabled | kScriptVisible | kScriptSparkle;
  ball.delay_seconds = 2;
  ball.timeout = {"ballIdle"};
  ball.getset = {"took"};
  w.add(ball);
  ScriptObject box = ball;
  box.name = "box";
  box.asset = "BOX.BMP";
  box.flags = kScriptEnabled | kScriptVisible;
  box.timeout = {};
  box.getset = {};
  w.add(box);
  ScriptObject cube = box;
  cube.name = "cube";
  cube.asset = "CUBE.BMP";
  cube.hotspot = {{{420, 111, 459, 150}}, 420, 111};
  w.add(cube);
  w.add_intro("intro", {"begin"});
  w.add(ScriptSet{"begin", {verb("STOREVAR", "started yes"), verb("CHANGEGOAL", "g")}});
  w.add(ScriptSet{"ballIdle", {verb("STOREVAR", "ballIdle <G_pauseObj>")}});
  w.add(ScriptSet{"envIdle", {verb("STOREVAR", "envIdle <G_pauseObj>")}});
  // G_prevObj is set after GETSET has run; G_lastObj before.
  w.add(ScriptSet{"took", {verb("STOREVAR", "took <G_lastObj>:<G_prevObj>")}});
  w.add(ScriptSet{"onShelf", {verb("ADDLISTITEM", "drops shelf:<G_lastObj>")}});
  w.add(ScriptSet{"goalHit", {verb("ADDLISTITEM", "drops goal")}});
  ScriptGoal g;
  g.name = "g";
  g.object_goals = {{"og"}};
  w.add(g);
  ScriptObjectGoal og;
  og.name = "og";
  og.object = "ball";
  og.on_true = {"goalHit"};
  og.condition = {ScriptConditionItem{"x", "x", 9, 1, 0, 0}};
  w.add(og);
  return w;
}

TEST(ScenePlay, OnlyTheStartEventReachesAFreshScene) {
  PlayHarness h;
  h.start(play_script());
  EXPECT_EQ(h.event(kEventTimer, 110, 410), 0);
  EXPECT_EQ(h.current().start_pending, 1);
  EXPECT_EQ(h.var("started"), "-");
  h.event(kEventIdle);
  EXPECT_EQ(h.current().start_pending, 0);
  EXPECT_EQ(h.var("started"), "yes");
  EXPECT_EQ(h.var("G_interruptFlag"), "FALSE");
  EXPECT_EQ(h.var("G_currentGoal"), "g");
  // The object sprites stand at their places; the cube above the shelf came down onto it quietly (no drop set
  // while the scene starts).
  EXPECT_EQ(h.media.calls_of("create_sprite").size(), 3u);
  EXPECT_EQ(h.named_object("cube").support, h.current().shelves[0].get());
  EXPECT_EQ(h.media.sprite_rects[h.named_object("cube").asset.handle].bottom, 200);
  EXPECT_TRUE(h.list("drops").empty());
  h.event(kEventIdle);  // a second start event does nothing
  EXPECT_EQ(h.media.calls_of("create_sprite").size(), 3u);
}

TEST(ScenePlay, HoverPicksTheNearerSpriteAndTheEarlierObjectOnTies) {
  PlayHarness h;
  h.start(play_script());
  h.event(kEventIdle);
  object& ball = h.named_object("ball");
  object& box = h.named_object("box");
  h.event(kEventTimer, 110, 410);
  EXPECT_NE(ball.state & kStateUnderMouse, 0);
  EXPECT_EQ(box.state & kStateUnderMouse, 0);
  EXPECT_EQ(h.media.sparkle_target, &ball.spot);  // the ball sparkles, the box would not
  h.media.depths[box.asset.handle] = 5;           // nearer the viewer
  h.event(kEventTimer, 110, 410);
  EXPECT_EQ(ball.state & kStateUnderMouse, 0);
  EXPECT_NE(box.state & kStateUnderMouse, 0);
  EXPECT_EQ(h.media.sparkle_target, nullptr);
  // A disabled object is passed over.
  box.flags &= ~kFlagEnabled;
  h.event(kEventTimer, 110, 410);
  EXPECT_NE(ball.state & kStateUnderMouse, 0);
}

TEST(ScenePlay, HoverTimeOutsOfAnObjectAndOfNothing) {
  PlayHarness h;
  h.start(play_script());
  h.event(kEventIdle);
  // DELAY 2 seconds: the ball's TIMEOUT runs on the 17th tick the mouse rests on it.
  for (int tick = 1; tick <= 16; ++tick) h.event(kEventTimer, 110, 410);
  EXPECT_EQ(h.var("ballIdle"), "-");
  h.event(kEventTimer, 110, 410);
  EXPECT_EQ(h.var("ballIdle"), "ball");
  // Nothing under the mouse: the environment's DELAY 1 runs its TIMEOUT on the 9th tick.
  for (int tick = 1; tick <= 8; ++tick) h.event(kEventTimer, 600, 20);
  EXPECT_EQ(h.var("envIdle"), "-");
  h.event(kEventTimer, 600, 20);
  EXPECT_EQ(h.var("envIdle"), "env");
  EXPECT_EQ(h.var("G_pauseObj"), "env");
}

TEST(ScenePlay, ClickPicksUpAndTheDropLandsOnTheShelfOnce) {
  PlayHarness h;
  h.start(play_script());
  h.event(kEventIdle);
  object& ball = h.named_object("ball");
  const std::int16_t id = ball.asset.handle;
  EXPECT_EQ(h.event(kEventPress, 110, 410), 0);  // no MOUSECLICK set
  h.media.calls.clear();
  h.event(kEventClick, 110, 410);
  EXPECT_TRUE(h.runner->carrying());
  EXPECT_EQ(h.media.calls_of("drag"), (std::vector<std::string>{"drag " + std::to_string(id)}));
  EXPECT_EQ(h.media.calls_of("place_cursor"), (std::vector<std::string>{"place_cursor 100,401"}));
  EXPECT_EQ(h.var("took"), "ball:");
  EXPECT_EQ(h.var("G_prevObj"), "ball");
  EXPECT_EQ(h.var("G_lastObj"), "ball");
  EXPECT_EQ(h.var("G_iconArt"), "BALL.BMP");
  // A second click while carrying is not taken.
  EXPECT_EQ(h.current().click(), 1);

  // Carried 50 pixels above the shelf and let go, the ball falls 10, 20, then the 20 left, and lands.
  h.runner->drag_carried_object(350, 111);
  EXPECT_EQ(h.media.sprite_rects[id], (rect16{350, 111, 389, 150}));
  h.media.calls.clear();
  h.runner->drop_carried_object(350, 111);
  EXPECT_FALSE(h.runner->carrying());
  for (int tick = 0; tick < 8; ++tick) h.event(kEventEngineTick);
  EXPECT_EQ(h.media.calls_of("shift " + std::to_string(id)),
            (std::vector<std::string>{"shift " + std::to_string(id) + " 0,10",
                                      "shift " + std::to_string(id) + " 0,20",
                                      "shift " + std::to_string(id) + " 0,20"}));
  EXPECT_EQ(h.media.sprite_rects[id].bottom, 200);
  EXPECT_EQ(ball.support, h.current().shelves[0].get());
  EXPECT_EQ(ball.support_name, "shelf1");
  // The shelf's drop set, then the current goal's object goal for the ball; once.
  EXPECT_EQ(h.list("drops"), (std::vector<std::string>{"shelf:ball", "goal"}));
  EXPECT_EQ(h.current().settle_pending, 0);
  EXPECT_EQ(ball.spot.rects[0], (rect16{350, 161, 389, 200}));  // the hit rectangle follows the sprite
  h.current().request_settle(0);
  for (int tick = 0; tick < 4; ++tick) h.event(kEventEngineTick);
  EXPECT_EQ(h.list("drops").size(), 2u);
}

TEST(ScenePlay, ChangeSceneKeepsOnlyTheGameWideVariablesAndLists) {
  PlayHarness h;
  PreschoolScriptWriter second;
  second.add_intro("intro", {"begin2"});
  second.add(ScriptSet{"begin2", {verb("STOREVAR", "second yes")}});
  h.write("TWO", second);
  PreschoolScriptWriter first;
  first.add_intro("intro", {"begin"});
  first.add(ScriptSet{
      "begin",
      {verb("STOREVAR", "G_keep kept"), verb("STOREVAR", "local gone"), verb("STORELIST", "G_bag a"),
       verb("STORELIST", "bag b"), verb("CHANGESCENE", "two.ini"), verb("STOREVAR", "after yes")}});
  h.start(first);
  h.event(kEventIdle);
  // The commands after CHANGESCENE still run; the change waits for the next event.
  EXPECT_EQ(h.var("after"), "yes");
  EXPECT_EQ(h.var("second"), "-");
  h.media.calls.clear();
  h.event(kEventTimer, 10, 10);
  EXPECT_EQ(h.var("second"), "yes");
  EXPECT_EQ(h.current().start_pending, 0);
  EXPECT_EQ(h.var("G_keep"), "kept");
  EXPECT_EQ(h.var("local"), "-");
  EXPECT_EQ(h.var("after"), "-");
  EXPECT_EQ(h.list("G_bag"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(h.engine.globals->lists.find("bag"), nullptr);
  EXPECT_EQ(h.media.calls.front(), "hide_cursor");
  EXPECT_NE(std::find(h.media.calls.begin(), h.media.calls.end(), "remove_scene_sprites"),
            h.media.calls.end());
  EXPECT_NE(std::find(h.media.calls.begin(), h.media.calls.end(), "start_sparkles"), h.media.calls.end());
}

TEST(ScenePlay, ExitGameSilencesEveryLaterCommand) {
  PlayHarness h;
  PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"BACK.BMP"};
  env.mouse_click = {"press"};
  w.add(env);
  w.add_intro("intro", {"begin"});
  w.add(ScriptSet{"begin", {verb("STOREVAR", "before 1"), verb("EXITGAME"), verb("STOREVAR", "after 1")}});
  w.add(ScriptSet{"press", {verb("STOREVAR", "pressed 1"), verb("RETURNTOUSER")}});
  h.start(w);
  h.event(kEventIdle);
  EXPECT_EQ(h.var("before"), "1");
  EXPECT_EQ(h.var("after"), "-");
  EXPECT_TRUE(h.engine.window.quit_requested);
  EXPECT_EQ(h.event(kEventPress, 5, 5), 0);  // even RETURNTOUSER has no effect now
  EXPECT_EQ(h.var("pressed"), "-");
}

}  // namespace
}  // namespace pebbrin::testing
