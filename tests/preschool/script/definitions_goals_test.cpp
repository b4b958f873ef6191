/*
 * Checks how goals and object goals are loaded, evaluated and chosen. goals_script() builds the
 * script, and the tests perform its goals directly or name one of them in the scene's current_goal
 * and ask the scene. An object goal is found by walking the goal's list in order and taking the
 * first entry that matches the object and whose condition holds. The sets' RESULT commands give
 * known return values, and h.performed shows which set ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preschool/core/script/conditional_expression.h"
#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptConditionItem;

// A condition with a fixed outcome: it compares the text 1 with 1 or with 2, so no variable has to
// be set up.
ScriptConditionItem holds(bool value) {
  return {"1", value ? "1" : "2", kIs, kItemVariable, 0, kConnectAnd};
}
// Write the variable in angle brackets to have its value compared. The tests set the same variable
// without them.
ScriptConditionItem variable_is(const char* variable, const char* value) {
  return {variable, value, kIs, kItemVariable, 0, kConnectAnd};
}

datakit::ScriptObject object_with(const char* name, std::uint16_t flags) {
  datakit::ScriptObject o;
  o.name = name;
  o.flags = flags;
  return o;
}

// The order matters twice over: the tests index the loaded lists, and the goal sorting tries its
// object goals in the order given here.
PreschoolScriptWriter goals_script() {
  constexpr std::uint16_t kOn = datakit::kScriptEnabled | datakit::kScriptVisible;
  PreschoolScriptWriter w;
  w.add(object_with("ball", kOn));
  w.add(object_with("present", kOn | datakit::kScriptGift));
  w.add(object_with("hidden", datakit::kScriptVisible));  // disabled
  w.add(one_command_set("good", "RESULT 4"));
  w.add(one_command_set("chosen", "RESULT 0"));
  // Holds while G_switch is on, which is unset at the start.
  w.add(datakit::ScriptObjectGoal{"ballWhenOff", "ball", {"good"}, {}, {variable_is("<G_switch>", "on")}});
  w.add(datakit::ScriptObjectGoal{"ballAlways", "ball", {"good"}, {"chosen"}, {holds(true)}});
  w.add(datakit::ScriptObjectGoal{"anyGift", "GIFT_OBJECT", {"good"}, {}, {holds(true)}});
  w.add(datakit::ScriptObjectGoal{"anything", "ALL_OBJECTS", {"good"}, {}, {holds(true)}});
  // Has no condition, and an empty one does not hold. Standing first in the list of sorting, it
  // shows that such an entry is passed over.
  w.add(datakit::ScriptObjectGoal{"never", "ball", {"good"}, {}, {}});
  w.add(datakit::ScriptGoal{"sorting",
                            {{"never"}, {"ballWhenOff"}, {"ballAlways"}, {"anyGift"}, {"anything"}},
                            {"good"},
                            {"chosen"},
                            "groupA",
                            {"unusedLeft"},
                            {"unusedFirst"},
                            {variable_is("<G_done>", "yes")}});
  // The bare goal: no object goals, no selection set and no condition.
  w.add(datakit::ScriptGoal{"idle", {}, {"good"}, {}, "", {}, {}, {}});
  return w;
}

TEST(Goals, ReadAsWritten) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  goal& g = *s.goals[0];
  EXPECT_EQ(g.object_goals.size(), 5u);
  EXPECT_EQ(g.goal_group, std::optional<std::string>("groupA"));
  EXPECT_EQ(g.one_left.name_text(), "unusedLeft");
  EXPECT_EQ(g.first_done.name_text(), "unusedFirst");
  EXPECT_EQ(g.one_left.target(), nullptr);  // resolved when first performed, not at load
  EXPECT_EQ(g.when_selected_play.target(), s.sets[1].get());
  // Entry 2 of the goal's list is ballAlways, which is the second object goal of the script and so
  // has index 1 in the scene.
  EXPECT_EQ(g.object_goals[2].target(), s.object_goals[1].get());
  EXPECT_EQ(*s.object_goals[1]->object_text, "ball");
  EXPECT_EQ(s.object_goals[1]->on_false.target(), s.sets[1].get());  // resolved, never performed
  // The names unusedLeft and unusedFirst match nothing, yet loading stays silent because they are
  // not looked up at that point.
  EXPECT_TRUE(h.messages().empty());
}

TEST(Goals, PerformRunsOnTrueOnlyWhenTheConditionHolds) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  goal& g = *s.goals[0];
  // G_done is not set yet, so the condition fails; the result is 0 and no set runs, not even
  // another one in its place.
  EXPECT_EQ(g.perform(), 0);
  EXPECT_TRUE(h.performed.empty());
  h.engine.globals->variables.set_value("G_done", "yes");
  // The result of the performed set is handed on, here the 4 of RESULT 4.
  EXPECT_EQ(g.perform(), 4);
  EXPECT_EQ(h.performed, std::vector<std::string>{"RESULT 4"});
  // An empty condition list never holds.
  h.performed.clear();
  EXPECT_EQ(s.goals[1]->evaluate(), 0);
  EXPECT_EQ(s.goals[1]->perform(), 0);
  EXPECT_TRUE(h.performed.empty());
}

TEST(Goals, FirstMatchingObjectGoalWhoseConditionHolds) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  goal& g = *s.goals[0];
  object& ball = *s.objects[0];
  object& present = *s.objects[1];
  object& hidden = *s.objects[2];
  EXTENDED_CMD* found = g.find_object_goal(ball);
  ASSERT_NE(found, nullptr);
  // The entry never is skipped for its empty condition and ballWhenOff because the switch is not
  // on, which leaves ballAlways.
  EXPECT_EQ(found->name_text(), "ballAlways");
  h.engine.globals->variables.set_value("G_switch", "on");
  // Now the earlier entry holds too and wins by its place in the list.
  EXPECT_EQ(g.find_object_goal(ball)->name_text(), "ballWhenOff");
  EXPECT_EQ(g.find_object_goal(present)->name_text(), "anyGift");  // a type name matches by flag
  EXPECT_EQ(g.find_object_goal(hidden)->name_text(), "anything");  // ALL_OBJECTS matches every object
}

TEST(Goals, CurrentObjectGoalThroughTheCurrentGoal) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  object& ball = *s.objects[0];
  EXPECT_EQ(s.find_current_object_goal(ball), nullptr);
  // The current goal is held as a reference by name, so the test can choose a goal without running
  // a script.
  s.current_goal = std::make_unique<EXTENDED_CMD>();
  s.current_goal->set_name("idle");
  EXPECT_EQ(s.find_current_object_goal(ball), nullptr);
  // The reference is cleared before it gets its second name, so that nothing of idle remains in
  // it.
  s.current_goal->clear();
  s.current_goal->set_name("sorting");
  EXTENDED_CMD* found = s.find_current_object_goal(ball);
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->target(), nullptr);
  EXPECT_EQ(found->target()->perform(), 4);  // an object goal performs its ONTRUE
  EXPECT_EQ(h.performed, std::vector<std::string>{"RESULT 4"});
}

TEST(Goals, SelectingTheCurrentGoalPlaysItsSelectionSet) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  EXPECT_EQ(s.select_current_goal(), 0);
  s.current_goal = std::make_unique<EXTENDED_CMD>();
  s.current_goal->set_name("idle");  // no WHENSELECTEDPLAY
  // All three calls return 0, so h.performed is what tells them apart.
  EXPECT_EQ(s.select_current_goal(), 0);
  EXPECT_TRUE(h.performed.empty());
  s.current_goal->clear();
  s.current_goal->set_name("sorting");
  EXPECT_EQ(s.select_current_goal(), 0);
  EXPECT_EQ(h.performed, std::vector<std::string>{"RESULT 0"});
}

TEST(Goals, ObjectMatchingByNameOrType) {
  ScriptHarness h;
  scene& s = h.load(goals_script());
  const object& present = *s.objects[1];
  EXPECT_TRUE(object_matches(present, "present"));
  // A definition's own name is matched with its case, while the type names below are not.
  EXPECT_FALSE(object_matches(present, "Present"));
  EXPECT_TRUE(object_matches(present, "gift_object"));
  EXPECT_TRUE(object_matches(present, "ENABLED"));
  EXPECT_FALSE(object_matches(present, "STICKY"));
  // DELAY is a field but not a boolean, so it has no flag to match by.
  EXPECT_FALSE(object_matches(present, "DELAY"));
  EXPECT_EQ(flag_mask_by_name("ALL_OBJECTS"), 0xFFFFu);
  EXPECT_EQ(flag_mask_by_name("visible"), std::uint32_t{kFlagVisible});
}

}  // namespace
}  // namespace pebbrin::testing
