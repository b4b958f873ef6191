// The developer hot keys as the developer meets them: each key's switch, text, message or host move, the
// keys that share an entry, the keys that cycle, and the keys outside the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datakit/preschool/stream_file.h"
#include "preschool/core/messages.h"
#include "preschool/runtime/aids/debug_hot_keys.h"
#include "preschool/runtime/engine/animation_starts.h"
#include "preschool/runtime/host/actor_stand.h"
#include "preschool/runtime/host/host_actor.h"
#include "preschool/runtime/media.h"
#include "tests/preschool/host/host_fixture.h"

namespace pebbrin::testing {
namespace {

// One text with its place on the screen. The defaulted comparison lets whole lists of them be
// checked at once.
struct shown_text {
  int x, y;
  std::string text;
  friend bool operator==(const shown_text&, const shown_text&) = default;
};

// A host standing at (300, 300), with the texts and traces of the aids kept.
class HotKeyTable : public ::testing::Test {
 protected:
  // Both hooks capture the fixture and append to its lists, so every test starts with empty lists
  // and reads there what its keys produced.
  void SetUp() override {
    media = &host.start();
    host.h.engine->hooks.screen_text = [this](int x, int y, const std::string& t) {
      texts.push_back({x, y, t});
    };
    host.h.engine->hooks.trace_output = [this](const std::string& t) { traces.push_back(t); };
    host.stand(300, 300);
  }
  // Goes straight to the key table, past the window and option C, so these tests cover only what a
  // key does once it is let through.
  void key(int character) { debug_hot_keys(*media, character); }

  HostHarness host;
  Media* media = nullptr;
  std::vector<shown_text> texts;
  std::vector<std::string> traces;
};

// Each key is pressed twice: the first press must leave the switch opposite to its start and the
// second must restore it. That also gives a later row for the same switch, as with O and o, its
// expected starting value.
TEST_F(HotKeyTable, TogglesFlipTheirSwitchAndSayWhichWayTheyWent) {
  struct row {
    int key;
    // A pointer to member lets one loop check a different switch in each row.
    bool debug_flags::*flag;
    // Some switches start on, so their first press turns them off; this is why the row for 3
    // expects "IV OFF" first.
    bool at_start;
    std::vector<shown_text> on, off;  // texts of the first and of the second press
  };
  const std::vector<row> rows = {
      {'1', &debug_flags::carry_debug, false, {{100, 1, "CARRY ON "}}, {{100, 1, "CARRY OFF "}}},
      {'3', &debug_flags::bitmap_variant, true, {{100, 1, "IV OFF"}}, {{100, 1, "IV ON"}}},
      {'*', &debug_flags::goal_debug, false, {{200, 200, "NO GOAL!"}}, {{200, 200, "Goal OK!"}}},
      {'O', &debug_flags::stream_aid, false, {{400, 40, "ON "}}, {{400, 40, "OFF"}}},
      {'o', &debug_flags::stream_aid, false, {{400, 40, "ON "}}, {{400, 40, "OFF"}}},
      {'D', &debug_flags::cell_debug, false, {}, {}},
      {'d', &debug_flags::cell_debug, false, {}, {}},
      {'J', &debug_flags::imager_debug, false, {}, {}},
      {'K', &debug_flags::sparkle_target_mode, true, {}, {}},
      {'k', &debug_flags::sparkle_target_mode, true, {}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(1, static_cast<char>(r.key)));
    EXPECT_EQ(media->debug.*r.flag, r.at_start);
    texts.clear();
    key(r.key);
    EXPECT_EQ(media->debug.*r.flag, !r.at_start);
    EXPECT_EQ(texts, r.on);
    texts.clear();
    key(r.key);
    EXPECT_EQ(media->debug.*r.flag, r.at_start);
    EXPECT_EQ(texts, r.off);
  }
}

// Pressing each key twice tells a setting key from a toggle, which would be back at its start
// after the second press.
TEST_F(HotKeyTable, SettingKeysOnlySetAndClearingKeysOnlyClear) {
  key('8');
  key('8');
  EXPECT_TRUE(media->debug.host_debug);
  key('9');
  key('9');
  EXPECT_FALSE(media->debug.host_debug);
  // Cleared by hand, so that the true expected below can only come from the key.
  media->display.full_redraw = false;
  key('=');
  key('=');
  EXPECT_TRUE(media->display.full_redraw);
}

TEST_F(HotKeyTable, OptionTogglesAndTheDisplayHold) {
  Engine& engine = *host.h.engine;
  for (const auto& [k, option] : std::vector<std::pair<int, char>>{{'F', 'Y'}, {'r', 'R'}, {'^', 'S'}}) {
    SCOPED_TRACE(option);
    // The starting value is read, not assumed, so the test holds whatever an option's default is.
    const bool before = engine.options.on(option);
    key(k);
    EXPECT_NE(engine.options.on(option), before);
    key(k);
    EXPECT_EQ(engine.options.on(option), before);
  }
  // Holding and releasing are two separate keys here, not one that toggles.
  key('?');
  EXPECT_TRUE(engine.window.display_held);
  key('/');
  EXPECT_FALSE(engine.window.display_held);
}

// From No, four presses up give Low, Medium, High and High again; four down give Medium, Low, No
// and No again. At either end the level stays put, but the key still traces it.
TEST_F(HotKeyTable, TheTraceLevelStaysWithinNoAndHigh) {
  for (char k : {'+', '+', '+', '+', '-', '-', '-', '-'}) key(k);
  EXPECT_EQ(traces,
            (std::vector<std::string>{"Trace is Low detail", "Trace is Medium detail", "Trace is High detail",
                                      "Trace is High detail", "Trace is Medium detail", "Trace is Low detail",
                                      "Trace is No detail", "Trace is No detail"}));
  EXPECT_TRUE(host.h.box_texts().empty());  // the trace output shows nothing
}

// With a display factor of 3 the values run 1, 2, 3, 0, 1: the factor itself is reached before the
// count returns to 0. Both cases of the letter advance the same count.
TEST_F(HotKeyTable, TheSpeedFactorCyclesUpToTheDisplayFactorAndBackToNought) {
  media->display.display_factor = 3;
  for (int i = 0; i < 5; ++i) key(i % 2 == 0 ? 'U' : 'u');
  EXPECT_EQ(media->debug.speed_factor, 1);
  std::vector<std::string> shown;
  for (const shown_text& t : texts) {
    // The text is expected at the play area's origin, not at a fixed place like the texts of the
    // toggles.
    EXPECT_EQ(t.x, host.h.engine->window.play_origin.x);
    EXPECT_EQ(t.y, host.h.engine->window.play_origin.y);
    shown.push_back(t.text);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"SET_FAC:1.", "SET_FAC:2.", "SET_FAC:3.", "SET_FAC:0.", "SET_FAC:1."}));
}

// Here the answers come as message boxes. The order of the presses matters, because the captions
// are checked by index: the first box has the usual caption and the fourth, from the 0 key, has
// its own.
TEST_F(HotKeyTable, MessagesOfTheStepVersionAndDisplayKeys) {
  key('C');
  key('c');
  key('V');
  key('0');
  EXPECT_EQ(host.h.box_texts(),
            (std::vector<std::string>{"Step anims ON", "Step anims OFF", "Zubo Version 1.1", "Using winG"}));
  EXPECT_FALSE(media->debug.step_animations);
  const auto boxes = host.h.headless->boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].first.caption, kMessageCaption);
  EXPECT_EQ(boxes[3].first.caption, "message");
  // This K is a program option and not the hot key of the same letter; the 0 key reads it at the
  // press, so its answer changes at once.
  host.h.engine->options.set('K', false);  // the off-screen drawing path is off
  key('0');
  EXPECT_EQ(host.h.box_texts().back(), "Not using winG");
}

// Only P sets the cursor free or takes it back. T and w are pressed once while it is free, and T
// again while it is not, to show that they change neither state; the two traces show that they are
// silent too.
TEST_F(HotKeyTable, TheStepKeyLetsTheCursorGoWhileStepping) {
  key('P');
  EXPECT_TRUE(media->debug.free_cursor);
  key('T');  // the watch window leaves the cursor as it found it
  key('w');
  EXPECT_TRUE(media->debug.free_cursor);
  key('p');
  EXPECT_FALSE(media->debug.free_cursor);
  key('T');
  EXPECT_FALSE(media->debug.free_cursor);
  EXPECT_EQ(traces, (std::vector<std::string>{"Step is on", "Step is off"}));
}

// The key only raises the quit request; the flag is checked here without any program loop to act
// on it.
TEST_F(HotKeyTable, EscapeAsksToQuit) {
  key(27);
  EXPECT_TRUE(host.h.engine->window.quit_requested);
}

// The codes lie on both sides of the table and in its gaps: 26 and } stand right next to Escape
// and |, the lowest and highest keys that act in these tests. A slip in the bounds would show at
// those two.
TEST_F(HotKeyTable, KeysOutsideTheTableAndEmptyEntriesDoNothing) {
  for (int k : std::vector<int>{0, 26, '}', '~', 127, 200, 'B', 'b', 'Q', 'Z', '_', '`', '"'}) {
    SCOPED_TRACE(k);
    key(k);
  }
  EXPECT_FALSE(host.h.engine->window.quit_requested);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(traces.empty());
  EXPECT_TRUE(host.h.box_texts().empty());
  // The host still stands and nothing plays, so no key started a move either.
  EXPECT_STREQ(actor_name(*media), "STAND.BMP");
  EXPECT_FALSE(anims_playing(*media, false));
}

// A move is checked as it starts, by the name of the walk and its target. The host stands at 300,
// so 100 lies to its left and 540 to its right; -1 marks the axis a row doesn't check.
TEST_F(HotKeyTable, HostMovesStartTheirWalkTowardTheirPlace) {
  struct row {
    int key;
    const char* base;
    int target_x, target_y;
  };
  const std::vector<row> rows = {
      {'6', "WALKL.WF", 100, -1}, {'[', "WALKL.WF", 100, -1}, {'7', "WALKR.WF", 540, -1},
      {']', "WALKR.WF", 540, -1}, {'<', "WALKUP.WF", -1, 50}, {'>', "WALKDN.WF", -1, 380},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.base);
    // Each row gets its own host, because the walk begun by one key would change where the next
    // one starts.
    HostHarness fresh;
    Media& m = fresh.start();
    fresh.stand(300, 300);
    debug_hot_keys(m, r.key);
    sprite* walk = host_actor_sprite(m);
    ASSERT_NE(walk, nullptr);
    EXPECT_STREQ(walk->name.name(), r.base);
    if (r.target_x != -1) {
      EXPECT_EQ(walk->target_x, r.target_x);
    }
    if (r.target_y != -1) {
      EXPECT_EQ(walk->target_y, r.target_y);
    }
  }
}

// The fetch key finds its object by the developer name, so that is set first. The ball at 450 lies
// right of the host at 300, hence the walk to the right.
TEST_F(HotKeyTable, FetchAndPutDown) {
  sprite* ball = host.object("BALL.BMP", 450, 340);
  ASSERT_NE(ball, nullptr);
  media->debug.developer_name = "BALL.BMP";
  key('!');
  sprite* fetch = host_actor_sprite(*media);
  ASSERT_NE(fetch, nullptr);
  EXPECT_STREQ(fetch->name.name(), "WALKR.WF");
  // Expected while the host's sprite is still the walk toward the ball, so this can't be read as
  // the ball being in hand.
  EXPECT_TRUE(media->host.host_carrying);

  for (const auto& [k, base, x, y] : std::vector<std::tuple<int, const char*, int, int>>{
           {'#', "CRYR.WF", 561, 185}, {'@', "CRYL.WF", 138, 316}}) {
    SCOPED_TRACE(base);
    HostHarness fresh;
    Media& m = fresh.start();
    fresh.stand(300, 300);
    sprite* held = fresh.object("BALL.BMP", 300, 340);
    // The put-down keys need something to put down, so the host is made to hold the ball first.
    // From 300 the target 561 calls for the carrying walk to the right and 138 for the one to the
    // left.
    ASSERT_NE(actor_stand_carrying(m, held->name.handle, -1, -1, 0), nullptr);
    debug_hot_keys(m, k);
    sprite* put = host_actor_sprite(m);
    ASSERT_NE(put, nullptr);
    EXPECT_STREQ(put->name.name(), base);
    EXPECT_EQ(put->target_x, x);
    EXPECT_EQ(put->target_y, y);
  }
}

// The 5 and % keys keep the host at 300, while the other three place it at 320, the middle of a
// screen 640 wide.
TEST_F(HotKeyTable, StandsInPlaceOrAtTheMiddle) {
  struct row {
    int key;
    const char* still;
    int x;  // -1: where the host stood
  };
  const std::vector<row> rows = {
      {'5', "STAND.BMP", 300}, {':', "STAND.BMP", 320}, {';', "EYES.BMP", 320},
      {'|', "STAND.BMP", 320}, {'%', "CRYST.BMP", 300},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.key);
    HostHarness fresh;
    Media& m = fresh.start();
    fresh.stand(300, 300);
    debug_hot_keys(m, r.key);
    sprite* still = find_actor_sprite(m);
    ASSERT_NE(still, nullptr);
    EXPECT_STREQ(still->name.name(), r.still);
    EXPECT_EQ(sprite_x(*still), r.x);
    // Exactly one sprite may carry the host mark, so the earlier still must have lost it when the
    // new one took over.
    EXPECT_EQ(fresh.sprites_with_host_mark(), 1);
  }
}

// Twenty jumps with a fixed seed make the run repeatable. The upper bounds are exclusive: x runs
// from 50 to 589 and y from 0 to 379.
TEST_F(HotKeyTable, TheJumpMovesTheHostWithinItsRange) {
  host.h.engine->random.seed(7);
  for (int i = 0; i < 20; ++i) {
    key('&');
    sprite* still = find_actor_sprite(*media);
    ASSERT_NE(still, nullptr);
    EXPECT_GE(still->x, 50);
    EXPECT_LT(still->x, 590);
    EXPECT_GE(still->y, 0);
    EXPECT_LT(still->y, 380);
  }
}

// The mark is moved, not copied: the ball becomes the actor, and the count of marked sprites stays
// at one.
TEST_F(HotKeyTable, TheHostMarkKeyGivesTheMarkToTheNamedSprite) {
  host.object("BALL.BMP", 450, 340);
  media->debug.developer_name = "BALL.BMP";
  key('4');
  EXPECT_STREQ(actor_name(*media), "BALL.BMP");
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
}

// Unlike the host moves above, this key waits for its play, so the call returns only after the
// clock has moved on.
TEST(HotKeyTestWalk, TheHostPlaysTheTestWalkToItsEnd) {
  HostHarness host;
  datakit::preschool::WfWriter wf;
  // The four pictures are due at 0, 100, 200 and 300 ms, which is where the lower bound of 300 ms
  // below comes from.
  for (int i = 0; i < 4; ++i)
    wf.picture("BMPN", 0, i * 100, i * 10, 0, solid_bmp(kHostWidth, kHostHeight, host_colours::kWalkRight));
  Media& media = host.start(host_carry_text(), {{"TESTWALK.WF", wf.bytes()}});
  host.stand(300, 300);
  const std::uint32_t before = host.h.engine->platform.clock().now_ms();
  debug_hot_keys(media, '2');
  EXPECT_GE(host.h.engine->platform.clock().now_ms() - before, 300u);  // awaited to its last picture
  EXPECT_EQ(media.host.last_error, "");
  EXPECT_FALSE(anims_playing(media, true));
  EXPECT_EQ(host.sprites_with_host_mark(), 1);
}

}  // namespace
}  // namespace pebbrin::testing
