// Loops over conditions, goal changes, the interrupt section, fields through the field verbs and the scene
// verbs' requests to the media side.
#include <gtest/gtest.h>

#include "tests/preschool/play_fixture.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptConditionDef;
using datakit::ScriptConditionItem;
using datakit::ScriptSet;

// Item type and relation numbers as the conditions below hand them to the script writer.
constexpr std::uint32_t kVariableItem = 1;
constexpr std::uint32_t kNumberLess = 17, kIsRelation = 9;

// A condition "below" true while <n> < `limit`, running "step" when true.
ScriptConditionDef counter_condition(const std::string& limit) {
  // The left side is written as <n>, so it is replaced by the variable's present value at each
  // evaluation; this is what lets a loop come to its end.
  return ScriptConditionDef{
      "below", {ScriptConditionItem{"<n>", limit, kNumberLess, kVariableItem, 0, 0}}, {"step"}, {}, {}};
}

// n goes through 0, 1 and 2, and with 3 the condition is false, which makes three passes. MATH
// writes its result with a leading zero, hence 03, and the comparison is by number, so that does
// no harm.
TEST(Loops, WhileRunsUntilItsConditionTurnsFalse) {
  PlayHarness h;
  PreschoolScriptWriter w =
      one_set_script({{verb("STOREVAR", "n 0"), verb("WHILE", "below"), verb("STOREVAR", "after 1")},
                      {ScriptSet{"step", {verb("MATH", "n <n> + 1")}}}});
  w.add(counter_condition("3"));
  h.start(w);
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.var("n"), "03");
  EXPECT_EQ(h.var("after"), "1");
}

// Each pass adds one entry to a list, so the list's size is the number of passes. The limit stops
// the loop at 10000.
TEST(Loops, WhileThatNeverEndsStopsAtItsPassLimit) {
  PlayHarness h;
  PreschoolScriptWriter w =
      one_set_script({{verb("STOREVAR", "n 0"), verb("WHILE", "below"), verb("STOREVAR", "after 1")},
                      {ScriptSet{"step", {verb("ADDLISTITEM", "passes x")}}}});
  w.add(counter_condition("1"));  // n stays 0: always below
  h.start(w);
  EXPECT_EQ(h.perform("s"), 1);  // stopped, and so is the calling set
  EXPECT_EQ(h.list("passes").size(), 10000u);
  // A dash is what var() gives for a variable that was never set: the command after the loop did
  // not run.
  EXPECT_EQ(h.var("after"), "-");
}

// FOREACH over a set and WHILEEACH over an always-true condition, both with a huge count.
struct HugeLoop {
  const char* name;
  const char* verb;
  // The words after the verb: the set or condition to repeat, the highest count, and the variable
  // that receives the pass number.
  const char* words;
};

class HugeLoops : public ::testing::TestWithParam<HugeLoop> {};

// The count of two thousand million is far above the limit, so it is the limit that ends both
// loops, with the same outcome as for WHILE.
TEST_P(HugeLoops, StopAtThePassLimit) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script(
      {{verb("STOREVAR", "n 0"), verb(GetParam().verb, GetParam().words), verb("STOREVAR", "after 1")},
       {ScriptSet{"step", {verb("ADDLISTITEM", "passes x")}}}});
  // Needed by WHILEEACH, which names the condition; FOREACH names the set step directly.
  w.add(counter_condition("1"));  // n stays 0: always below
  h.start(w);
  EXPECT_EQ(h.perform("s"), 1);  // stopped, and so is the calling set
  EXPECT_EQ(h.list("passes").size(), 10000u);
  EXPECT_EQ(h.var("after"), "-");
}

INSTANTIATE_TEST_SUITE_P(Loops, HugeLoops,
                         ::testing::Values(HugeLoop{"ForEach", "FOREACH", "step 2000000000 i"},
                                           HugeLoop{"WhileEach", "WHILEEACH", "below 2000000000 i"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The condition would allow three passes, but RETURNTOUSER makes the first one return non-zero.
// That ends the loop and goes on to the caller as the result.
TEST(Loops, WhileStopsWhenAPassReturnsNonZero) {
  PlayHarness h;
  PreschoolScriptWriter w =
      one_set_script({{verb("STOREVAR", "n 0"), verb("WHILE", "below")},
                      {ScriptSet{"step", {verb("MATH", "n <n> + 1"), verb("RETURNTOUSER")}}}});
  w.add(counter_condition("3"));
  h.start(w);
  EXPECT_EQ(h.perform("s"), 1);
  EXPECT_EQ(h.var("n"), "01");
}

// In the first loop the condition gives out before the count of 10: passes 1 to 3 raise n to 3. In
// the second the count of 2 is used up while n is 2 and the condition still true.
TEST(Loops, WhileEachIsBoundedByTheCountAndByTheCondition) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script(
      {{verb("STOREVAR", "n 0"), verb("WHILEEACH", "below 10 i"), verb("STOREVAR", "first <n>:<i>"),
        verb("STOREVAR", "n 0"), verb("WHILEEACH", "below 2 i"), verb("STOREVAR", "second <n>:<i>")},
       {ScriptSet{"step", {verb("MATH", "n <n> + 1")}}}});
  w.add(counter_condition("3"));
  h.start(w);
  EXPECT_EQ(h.perform("s"), 0);
  // The pass number is stored before the condition is tested, so it ends one above the number of
  // passes that ran the set.
  EXPECT_EQ(h.var("first"), "03:4");  // the fourth pass found the condition false
  EXPECT_EQ(h.var("second"), "02:2");
}

// With a name that matches no condition both loops are passed over. The counter variable is not
// even set, and the calling set carries on.
TEST(Loops, UnresolvedConditionDoesNothing) {
  PlayHarness h;
  h.start(one_set_script(
      {{verb("WHILE", "nothing"), verb("WHILEEACH", "nothing 3 i"), verb("STOREVAR", "after 1")}}));
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.var("after"), "1");
  EXPECT_EQ(h.var("i"), "-");
}

// Goals "a" and "b" each play a set when chosen; an event counts its performs and restarts with each goal.
PreschoolScriptWriter goal_script() {
  // The event runs twice before goal a is chosen and once after it. The script then goes to b and
  // back to a, and at last performs a through EVALUATEMAJORGOAL.
  PreschoolScriptWriter w = one_set_script(
      {{verb("EVENT", "ev"), verb("EVENT", "ev"), verb("CHANGEGOAL", "a"),
        verb("STOREVAR", "afterA <G_eventCount>"), verb("EVENT", "ev"), verb("CHANGEGOAL", "b"),
        verb("RETURNTOPREVIOUSGOAL"), verb("STOREVAR", "back <G_currentGoal>"), verb("EVALUATEMAJORGOAL")},
       {ScriptSet{"chosenA", {verb("ADDLISTITEM", "chosen a")}},
        ScriptSet{"chosenB", {verb("ADDLISTITEM", "chosen b")}},
        ScriptSet{"doneA", {verb("STOREVAR", "doneA yes"), verb("RETURNTOUSER")}}}});
  datakit::ScriptGoal a;
  a.name = "a";
  a.when_selected_play = {"chosenA"};
  a.on_true = {"doneA"};
  // Compares x with itself, so goal a holds whenever it is evaluated.
  a.condition = {ScriptConditionItem{"x", "x", kIsRelation, kVariableItem, 0, 0}};
  w.add(a);
  datakit::ScriptGoal b;
  b.name = "b";
  b.when_selected_play = {"chosenB"};
  w.add(b);
  datakit::ScriptEvent ev;
  ev.name = "ev";
  // Makes the event's counter start again when the goal changes.
  ev.goal_reset = 1;
  ev.tables[1] = datakit::ScriptMoodTable{{{1, ScriptSet{"", {verb("STOREVAR", "evran 1")}}}}};
  w.add(ev);
  return w;
}

// The goal change resets the event's counter, but G_eventCount keeps its old value until the next
// event writes it. That is why afterA still shows 2 and the event after it gives 1.
TEST(Goals, ChangesKeepAHistoryOfTwoAndRestartTheCounters) {
  PlayHarness h;
  h.start(goal_script());
  EXPECT_EQ(h.perform("s"), 1);  // EVALUATEMAJORGOAL performs goal a: its ONTRUE returns to the user
  EXPECT_EQ(h.var("G_eventCount"), "1");
  EXPECT_EQ(h.var("afterA"), "2");  // counted twice before the goal changed
  // Returning to goal a does not play its selection set a second time, or the list would end with
  // another a.
  EXPECT_EQ(h.list("chosen"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(h.var("back"), "a");
  EXPECT_EQ(h.var("doneA"), "yes");
  // After the return the two goals have changed places, so a further return would find b as the
  // previous one.
  EXPECT_EQ(h.current().current_goal->name_text(), "a");
  EXPECT_EQ(h.current().previous_goal->name_text(), "b");
}

// A goal that names no selection set must not stop the set that chose it.
TEST(Goals, ChangeToAGoalWithoutSelectionSetGoesOn) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script({{verb("CHANGEGOAL", "b"), verb("STOREVAR", "after 1"),
                                             verb("RESETTOTALCOUNTER", "ev"), verb("EVENT", "ev")}});
  datakit::ScriptGoal b;
  b.name = "b";
  w.add(b);
  datakit::ScriptEvent ev;
  ev.name = "ev";
  // Starting at 7 makes the restart visible: a counter left alone would go on to 8.
  ev.counter = 7;
  w.add(ev);
  h.start(w);
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.var("after"), "1");
  EXPECT_EQ(h.var("G_currentGoal"), "b");
  EXPECT_EQ(h.var("G_eventCount"), "1");  // the counter started again
}

// Stand-ins for two play verbs: each starts a play of three wait steps and notes that it ran.
std::uint16_t fake_play(verb_call& call) {
  // Relies on the harness having put a RecordingMedia behind the scene's media interface.
  auto& media = static_cast<RecordingMedia&>(call.current.media());
  media.calls.push_back(std::string("ran ") + std::string(call.name()));
  // Keeps the media side busy for three wait steps, which gives the click in the test below a play
  // to land in.
  media.play_ticks = 3;
  return 0;
}

// The click comes during the first PLAYCHANGEBASE. PLAYSOUND b and PLAY c are then skipped, but
// PLAYCHANGEBASE d still runs, as the base it sets is needed by what follows. INTERRUPTOFF ends
// the skipping, so PLAYSOUND e is heard again.
TEST(InterruptSection, AClickSkipsTheFollowingPlaysUntilTheSectionCloses) {
  PlayHarness h;
  h.start(one_set_script(
      {{verb("INTERRUPTON"), verb("PLAYCHANGEBASE", "a"), verb("PLAYSOUND", "b"), verb("PLAY", "c"),
        verb("PLAYCHANGEBASE", "d"), verb("INTERRUPTOFF"), verb("PLAYSOUND", "e")}}));
  // A table of the test's own, so that replacing three verbs does not touch other tests.
  verb_table table = standard_verbs();
  table.add(datakit::verb_code("PLAYCHANGEBASE"), fake_play);
  table.add(datakit::verb_code("PLAYSOUND"), fake_play);
  table.add(datakit::verb_code("PLAY"), fake_play);
  // The scene keeps a pointer, so the table has to live until perform() has returned.
  h.current().verbs = &table;
  bool clicked = false;
  // Called at each wait step. Steps without a running play are ignored, so that the click is sure
  // to fall into one.
  h.media.on_wait_step = [&] {
    if (clicked || h.media.play_ticks == 0) return;
    clicked = true;  // one click during the first play
    // interrupt_by_click() decides and updates the script's state; stopping the plays that are
    // running is left to its caller.
    if (interrupt_by_click(h.engine)) h.media.interrupt_plays();
  };
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.media.calls_of("ran"),
            (std::vector<std::string>{"ran PLAYCHANGEBASE", "ran PLAYCHANGEBASE", "ran PLAYSOUND"}));
  EXPECT_EQ(h.media.calls_of("interrupt_plays").size(), 1u);
  // The variable stays TRUE after the section has closed, so a script can still ask about the
  // click, while the two engine flags below are down again.
  EXPECT_EQ(h.var("G_interruptFlag"), "TRUE");
  EXPECT_FALSE(h.engine.script.interrupted);
  EXPECT_FALSE(h.engine.script.interrupt_section);
}

// Without a section, option A lets a click stop the running plays. It leaves no trace in the
// script's state, neither the skipping of later plays nor G_interruptFlag.
TEST(InterruptSection, OutsideASectionAClickInterruptsOnlyWithOptionA) {
  PlayHarness h;
  EXPECT_FALSE(interrupt_by_click(h.engine));
  h.engine.options.set('A', true);
  EXPECT_TRUE(interrupt_by_click(h.engine));
  EXPECT_FALSE(h.engine.script.interrupted);  // no section: later plays still run
  EXPECT_EQ(h.var("G_interruptFlag"), "-");
}

// Follows values from the verb's words to the fields and back into variables. Field names are
// accepted in either case.
TEST(FieldVerbs, UpdateAndGetThroughTheScript) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script(
      {{verb("UPDATEFIELD", "env DELAY 3"), verb("GETFIELD", "env delay d"),
        verb("UPDATEFIELD", "ball POSITION 50 60"), verb("GETFIELD", "ball POSITION bx by"),
        verb("UPDATEFIELD", "ball HOTSPOT 0 0 5 5 0 0 0 0 1 1 2 2"),
        verb("UPDATEFIELD", "ball MOVEABLE TRUE"), verb("GETFIELD", "ball MOVEABLE m"),
        verb("UPDATEFIELD", "ball DROPSET s host1 NULL host2"), verb("GETFIELD", "ball dropset ds")}});
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"BACK.BMP"};
  w.add(env);
  datakit::ScriptObject ball;
  ball.name = "ball";
  // Starts at 10,10, so the values read back can come from the POSITION update alone.
  ball.hotspot = {{{10, 10, 20, 20}}, 10, 10};
  w.add(ball);
  datakit::ScriptHost host;
  host.name = "host";
  w.add(host);
  h.start(w);
  h.perform("s");
  EXPECT_EQ(h.var("d"), "3");
  // The script speaks of 3 seconds and the field holds 3 * 8 = 24 ticks.
  EXPECT_EQ(h.current().environment_definition->delay, 24);
  EXPECT_EQ(h.var("bx"), "50");
  EXPECT_EQ(h.var("by"), "60");
  const hot_spot& spot = h.named_object("ball").spot;
  EXPECT_EQ(spot.count, 2);  // the all-zero group is dropped
  // The third group, 1 1 2 2, was given relative to the position 50,60 and moves up to index 1: 1
  // + 50 = 51 and 1 + 60 = 61.
  EXPECT_EQ(spot.rects[1], (rect16{51, 61, 52, 62}));
  EXPECT_EQ(h.var("m"), "TRUE");
  EXPECT_EQ(h.var("ds"), "s");
  // The word NULL among the animations plays nothing, and the names reach the media side in upper
  // case.
  EXPECT_EQ(h.media.calls_of("host_play"),
            (std::vector<std::string>{"host_play HOST1 0 0 0", "host_play HOST2 0 0 0"}));
}

// An unknown field name ends the program, whereas a target that cannot be found only logs a
// message.
TEST(FieldVerbs, ErrorsNameTheVerbAndTheText) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script({{verb("UPDATEFIELD", "ball COLOUR red")}});
  datakit::ScriptObject ball;
  ball.name = "ball";
  w.add(ball);
  h.start(w);
  // fatal_text() runs the set and gives back the text it ended with. The parts must match the
  // program's message letter for letter.
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }),
            join_fatal_parts({"UPDATEFIELD", "sub-definition paremeter is incorrect:", "ball COLOUR red"}));
  // A fresh harness, since the first one has been through a fatal end.
  PlayHarness h2;
  h2.start(one_set_script({{verb("UPDATEFIELD", "s DELAY 1")}}));  // a set is no field target
  // The set carries on after the message, so the result is 0.
  EXPECT_EQ(h2.perform("s"), 0);
  EXPECT_EQ(h2.messages(), (std::vector<std::string>{"s reference could not be matched"}));
}

// One set runs the display, background, cursor, pause and container verbs in turn, and the
// recorded calls are then checked by kind.
TEST(SceneVerbs, DisplayBackgroundCursorAndContainers) {
  PlayHarness h;
  h.start(one_set_script({{verb("DRAWTOBACKGROUND"), verb("DRAWTOBACKGROUND"), verb("SWAPSCREEN"),
                           verb("CHANGEBACK", "NIGHT.BMP"), verb("SETCURSOR", "hand_cursor"),
                           verb("SETCURSOR", "no_such_cursor"), verb("PAUSEGAME", "2"),
                           verb("LOADCONTAINER", "AB"), verb("DISABLEAMBIENTS")}}));
  h.media.calls.clear();
  // Marks the display as not held, so that the first DRAWTOBACKGROUND has to ask for the hold
  // itself; the second one then finds it held and adds no call.
  h.media.held = false;
  h.perform("s");
  EXPECT_EQ(h.media.calls_of("hold_display").size(), 2u);  // once by the pair, once by CHANGEBACK
  EXPECT_EQ(h.media.calls_of("release_display").size(), 1u);
  EXPECT_EQ(h.media.calls_of("change_background"), (std::vector<std::string>{"change_background NIGHT.BMP"}));
  EXPECT_EQ(h.var("G_currentBack"), "NIGHT.BMP");
  // The unknown cursor name leaves the cursor chosen by hand_cursor in place.
  EXPECT_EQ(h.engine.script.current_cursor, 2);
  EXPECT_EQ(h.media.calls_of("pause"), (std::vector<std::string>{"pause 2"}));
  EXPECT_EQ(h.media.calls_of("open_container"), (std::vector<std::string>{"open_container AB"}));
  EXPECT_TRUE(h.engine.script.ambients_disabled);
  EXPECT_EQ(h.media.calls.back(), "restore_cursor 7,9");  // the outermost set ends: the cursor comes back
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// A condition's ONTRUE and ONFALSE are looked up when the condition is first performed, not while the scene
// loads: a name that matches nothing shows its message only then.
TEST(Conditions, TheirSetsAreFoundWhenFirstPerformed) {
  PlayHarness h;
  PreschoolScriptWriter w = one_set_script({{verb("IF", "c"), verb("STOREVAR", "after 1")}});
  w.add(datakit::ScriptConditionDef{"c",
                                    {ScriptConditionItem{"a", "a", kIsRelation, kVariableItem, 0, 0}},
                                    {"missingSet"},
                                    {"alsoMissing"},
                                    {}});
  h.start(w);
  EXPECT_TRUE(h.messages().empty());
  // A set that cannot be found counts as nothing to do, so the calling set goes on.
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.var("after"), "1");
  // The condition compares a with a and is true, so the name for the false branch is not looked up
  // and alsoMissing gives no message.
  EXPECT_EQ(h.messages(), (std::vector<std::string>{"missingSet reference could not be matched"}));
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

// Each level adds to the list before it performs the set again, so the list's size is the depth
// reached. At the limit the innermost call is stopped, and its non-zero result stops every level
// above it.
TEST(Loops, ASetThatPerformsItselfStopsInsteadOfExhaustingTheStack) {
  PlayHarness h;
  h.start(one_set_script({{verb("ADDLISTITEM", "depth x"), verb("SET", "s"), verb("STOREVAR", "after 1")}}));
  EXPECT_EQ(h.perform("s"), 1);
  EXPECT_EQ(h.var("after"), "-");  // every level was stopped
  // Just a lower bound: ordinary nesting has to fit, and the exact limit may change without
  // touching this test.
  EXPECT_GT(h.list("depth").size(), 50u);
  // Every level has to give its depth back on the way out, stopped or not, or later performs would
  // reach the limit too early.
  EXPECT_EQ(h.current().run_state().command_depth, 0);
}

}  // namespace
}  // namespace pebbrin::testing
