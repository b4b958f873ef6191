/*
 * Checks which commands events and equations run, in what order, and how their tables choose an
 * entry. Each perform raises the definition's counter, and that count is the key looked up in its
 * tables; an event picks a table by the scene's mood, an equation by the text of a variable. The
 * helpers give each table entry one command with a known text, so the harness's log shows which
 * entries were chosen. Counters and log carry over between performs, so the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fixture.h"
#include "tests/case_name.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
using datakit::ScriptMoodTable;

// Keys are counts: an entry serves from its own key up to the next greater one, so key 0 fits even
// the first perform.
ScriptMoodTable table_of(std::vector<std::pair<std::uint16_t, std::string>> keyed) {
  ScriptMoodTable table;
  for (const auto& [key, text] : keyed) table.entries.push_back({key, one_command_set("", text)});
  return table;
}

// Adds the two sets that an event's before and after lists may name. The event itself is events[0]
// of the returned scene.
scene& load_event(ScriptHarness& h, const datakit::ScriptEvent& event) {
  PreschoolScriptWriter w;
  w.add(event);
  w.add(one_command_set("before", "before"));
  w.add(one_command_set("after", "after"));
  return h.load(w);
}

// Clears the log first, so the result holds just what these calls ran, while the definition's
// counter goes on from earlier performs. Return values are dropped; tests that need them call
// perform() directly.
std::vector<std::string> perform_times(ScriptHarness& h, game_component& d, int times) {
  h.performed.clear();
  for (int i = 0; i < times; ++i) d.perform();
  return h.performed;
}

// The counter goes up before the lookup, so the four performs look up 1, 2, 3 and 4, and key 3
// takes over at the third.
TEST(Events, EveryTimeTableTakesTheGreatestKeyNotAbove) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.tables[0] = table_of({{1, "one"}, {3, "three"}});
  scene& s = load_event(h, e);
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(perform_times(h, *s.events[0], 4), (std::vector<std::string>{"one", "one", "three", "three"}));
  EXPECT_EQ(*h.engine.globals->variables.get_value("G_eventCount"), "4");
}

// The first perform looks up 1, finds no key that low and returns 1 without running the default
// table or the after set. It still counts, so the second looks up 2 and runs every-time table,
// default table and after set in that order.
TEST(Events, EveryTimeTableWithoutAnEntryStopsThePerform) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.after = {"after"};
  e.tables[0] = table_of({{2, "two"}});
  e.tables[1] = table_of({{0, "default"}});
  scene& s = load_event(h, e);
  EXPECT_EQ(s.events[0]->perform(), 1);
  EXPECT_TRUE(h.performed.empty());
  EXPECT_EQ(s.events[0]->perform(), 0);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"two", "default", "after"}));
}

// Having no tables doesn't stop an event: both sets run and the result is 0, unlike an every-time
// table without a fitting entry.
TEST(Events, BeforeAndAfter) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.before = {"before"};
  e.after = {"after"};
  scene& s = load_event(h, e);
  EXPECT_EQ(s.events[0]->perform(), 0);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"before", "after"}));
}

// The numbers in present are slots of the event's table array, which aren't mood numbers: mood 1
// uses slot 5.
struct MoodCase {
  std::int32_t mood;
  std::vector<int> present;
  const char* expected;  // the slot's text, "default" or "" for none
};

class EventMoods : public ::testing::TestWithParam<MoodCase> {};

// Slot 1 holds the default in each case, so a mood that finds no other table still runs something.
// Key 0 fits the first count, which leaves the choice of slot as the one thing under test.
TEST_P(EventMoods, ChooseTheirTable) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.tables[1] = table_of({{0, "default"}});
  for (int slot : GetParam().present) e.tables[slot] = table_of({{0, "slot" + std::to_string(slot)}});
  scene& s = load_event(h, e);
  s.current_mood = GetParam().mood;
  const std::vector<std::string> ran = perform_times(h, *s.events[0], 1);
  EXPECT_EQ(ran, std::vector<std::string>{GetParam().expected});
}

// Moods 2 and 3 prefer their own slot to slot 2: mood 3 gets slot3 when 2 and 3 are filled, and
// slot2 when only 2 is. Mood 10 gets slot2 even with 3, 4 and 5 filled. Mood 9 passes over 2, 4, 6
// and 11 and ends at the default.
INSTANTIATE_TEST_SUITE_P(
    Table, EventMoods,
    ::testing::Values(MoodCase{3, {2, 3}, "slot3"}, MoodCase{3, {2}, "slot2"}, MoodCase{2, {2, 4}, "slot4"},
                      MoodCase{2, {2}, "slot2"}, MoodCase{2, {}, "default"}, MoodCase{1, {2, 5}, "slot5"},
                      MoodCase{10, {2, 3, 4, 5}, "slot2"}, MoodCase{4, {11}, "slot11"},
                      MoodCase{5, {8, 9}, "slot9"}, MoodCase{6, {8}, "slot8"},
                      MoodCase{11, {8, 9, 10}, "slot8"}, MoodCase{7, {6, 7}, "slot6"},
                      MoodCase{8, {6, 7}, "slot7"}, MoodCase{9, {2, 4, 6, 11}, "default"}),
    [](const auto& info) {
      return testing_names::case_name(info.index,
                                      "mood" + std::to_string(info.param.mood) + "_" + info.param.expected);
    });

// The fallback depends on the entry, not just on the slot being filled. At count 1 slot 4 has no
// key low enough, so the default runs; at count 2 its key 2 fits. The mood isn't set here, so the
// test relies on the scene starting in one that uses slot 4.
TEST(Events, MoodTableWithoutAnEntryFallsBackToTheDefault) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.tables[1] = table_of({{1, "default"}});
  e.tables[4] = table_of({{2, "happy2"}});
  scene& s = load_event(h, e);
  EXPECT_EQ(perform_times(h, *s.events[0], 2), (std::vector<std::string>{"default", "happy2"}));
}

// The loaded counter of 5 makes the first perform count 6. The reset makes the next count 1
// instead of returning to the loaded 5, while kept, with goal_reset 0, stays at 5.
TEST(Events, ResetCountsAgainFromOne) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.counter = 5;
  e.goal_reset = 1;
  e.tables[0] = table_of({{1, "one"}, {6, "six"}});
  datakit::ScriptEvent kept = e;
  kept.name = "kept";
  kept.goal_reset = 0;
  PreschoolScriptWriter w;
  w.add(e).add(kept);
  scene& s = h.load(w);
  EXPECT_EQ(perform_times(h, *s.events[0], 1), std::vector<std::string>{"six"});
  s.reset_on_goal_change();
  EXPECT_EQ(s.events[1]->counter, 5);
  EXPECT_EQ(perform_times(h, *s.events[0], 1), std::vector<std::string>{"one"});
  EXPECT_EQ(*h.engine.globals->variables.get_value("G_eventCount"), "1");
}

// A name of 48 characters has to come through whole, both in the loaded event and in the lookup by
// name.
TEST(Events, NamesFillTheirWholeField) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = std::string(48, 'x');
  PreschoolScriptWriter w;
  w.add(e);
  w.add(datakit::ScriptSet{"user", {}});
  scene& s = h.load(w);
  EXPECT_EQ(s.events[0]->name, std::string(48, 'x'));
  game_component* definition = nullptr;
  std::uint32_t kind = 0;
  EXPECT_EQ(s.lookup_definition(kMaskPerformable, std::string(48, 'x').c_str(), definition, kind), 1);
  EXPECT_EQ(kind, std::uint32_t{kBitEvent});
}

// The table named "null" serves an unset variable. The one for " 3" stands before "3", so if
// values were trimmed or compared as numbers, the wrong table would be found first and the test
// would show it.
datakit::ScriptEquation equation_on(const char* variable) {
  datakit::ScriptEquation q;
  q.name = "eq";
  q.variable = variable;
  q.after = {"after"};
  q.tables.push_back({"null", table_of({{0, "unset"}})});
  q.tables.push_back({" 3", table_of({{0, "spaced three"}})});
  q.tables.push_back({"3", table_of({{0, "three"}})});
  return q;
}

// The value 4 has no table and there is no default, so just the after set runs. All three performs
// count, matched or not, which is why G_equationCount ends at 3.
TEST(Equations, ChooseTheirTableByTheVariable) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(equation_on("G_level"));
  w.add(one_command_set("after", "after"));
  scene& s = h.load(w);
  ASSERT_EQ(s.equations.size(), 1u);
  equation& q = *s.equations[0];
  EXPECT_EQ(q.perform(), 0);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"unset", "after"}));
  h.engine.globals->variables.set_value("G_level", "3");
  EXPECT_EQ(perform_times(h, q, 1), (std::vector<std::string>{"three", "after"}));
  h.engine.globals->variables.set_value("G_level", "4");
  EXPECT_EQ(perform_times(h, q, 1), (std::vector<std::string>{"after"}));
  EXPECT_EQ(*h.engine.globals->variables.get_value("G_equationCount"), "3");
}

// An equation's default table is no fallback: it runs ahead of the value table, and without an
// entry for the count it ends the perform with 1. Count 1 is below its key 2, so nothing runs;
// count 2 runs all three.
TEST(Equations, DefaultTableWithoutAnEntryStopsThePerform) {
  ScriptHarness h;
  datakit::ScriptEquation q = equation_on("G_level");
  q.default_table = datakit::ScriptValueTable{"", table_of({{2, "second"}})};
  PreschoolScriptWriter w;
  w.add(q);
  w.add(one_command_set("after", "after"));
  scene& s = h.load(w);
  EXPECT_EQ(s.equations[0]->perform(), 1);
  EXPECT_TRUE(h.performed.empty());
  EXPECT_EQ(s.equations[0]->perform(), 0);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"second", "unset", "after"}));
}

// lookup() takes a count, perform() the index of an entry. With keys 2 and 5 at indexes 0 and 1,
// looking up 4 falls back to key 2 and 9 to index 1, while 1 finds nothing and gives index 65535,
// which perform() rejects.
TEST(MoodTables, LookUp) {
  ScriptHarness h;
  datakit::ScriptEvent e;
  e.name = "ev";
  e.tables[0] = table_of({{2, "two"}, {5, "five"}});
  // This table exists but has no entries, so performing index 0 gives kNoEntries, a different
  // status from kBadIndex.
  e.tables[1] = ScriptMoodTable{};
  scene& s = load_event(h, e);
  moodtable& t = *s.events[0]->tables[0];
  EXPECT_EQ(t.lookup(1).status, moodtable::kNone);
  EXPECT_EQ(t.lookup(1).index, 65535);
  EXPECT_EQ(t.lookup(2).status, moodtable::kExact);
  EXPECT_EQ(t.lookup(4).status, moodtable::kBelow);
  EXPECT_EQ(t.lookup(4).key, 2);
  EXPECT_EQ(t.lookup(9).index, 1);
  EXPECT_EQ(t.perform(65535), moodtable::kBadIndex);
  EXPECT_EQ(t.perform(3), moodtable::kBadIndex);  // within the capacity but no entry
  EXPECT_EQ(s.events[0]->tables[1]->perform(0), moodtable::kNoEntries);
  EXPECT_EQ(s.events[0]->tables[1]->lookup(0).status, moodtable::kNone);
}

}  // namespace
}  // namespace pebbrin::testing
