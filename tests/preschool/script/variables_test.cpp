/*
 * Tests the variables, lists and game-wide data that scripts work with, the replacement of <name>
 * macros by variable values, and the keyword tables. Two rules run through the cases: the text
 * NULL stands for no value, so it reads back as a null pointer and expands to nothing, and names
 * are compared with their case. Keywords are the exception, as they match in either case. Most
 * tests build their own objects; the table of expansions shares a small set of variables filled in
 * SetUp.
 */
#include "preschool/core/variables.h"

#include <gtest/gtest.h>

#include <string>

#include "preschool/core/script/keyword_tables.h"
#include "preschool/core/random.h"
#include "tests/case_name.h"

namespace pebbrin {
namespace {

struct ExpandCase {
  const char* text;
  const char* expected;
};

class Expand : public testing::TestWithParam<ExpandCase> {
 protected:
  void SetUp() override {
    vars.set_value("b", "XY");
    // Stored as a value but read as absent, so <empty> should expand just like an unknown name.
    vars.set_value("empty", "NULL");
    vars.set_value("obj", "ball");
    vars.set_value("n", "3");
  }
  variable_list vars;
};

TEST_P(Expand, ReplacesMacros) {
  EXPECT_EQ(expand(vars, GetParam().text), GetParam().expected);
}

// An unknown or empty name gives nothing, and an opening mark without its close drops the rest of
// the text: "a<b" becomes "a". A closing mark alone is ordinary text. <B> is empty because only
// "b" is set.
INSTANTIATE_TEST_SUITE_P(Table, Expand,
                         testing::Values(ExpandCase{"a<b>c", "aXYc"}, ExpandCase{"a<unknown>c", "ac"},
                                         ExpandCase{"a<b", "a"}, ExpandCase{"a<empty>c", "ac"},
                                         ExpandCase{"<obj><n>", "ball3"}, ExpandCase{"no macro", "no macro"},
                                         ExpandCase{"a>b", "a>b"}, ExpandCase{"<>x", "x"},
                                         ExpandCase{"<B>", ""}, ExpandCase{"", ""}),
                         [](const auto& info) {
                           return testing_names::case_name(info.index, info.param.text);
                         });

TEST(Expand, LongNamesAndLongValuesAreExpandedWhole) {
  variable_list vars;
  const std::string long_name(300, 'n');
  const std::string long_value(5000, 'v');
  vars.set_value(long_name, long_value);
  vars.set_value("grow", "x");
  // The length starts at 1 and doubles 12 times, giving 4096. The expanded text is complete before
  // set_value replaces the value it was made from.
  for (int i = 0; i < 12; ++i)
    vars.set_value("grow", expand(vars, "<grow><grow>"));  // a value scripts double
  EXPECT_EQ(vars.get_value("grow")->size(), 4096u);
  EXPECT_EQ(expand(vars, "[<" + long_name + ">]"), "[" + long_value + "]");
  EXPECT_EQ(expand(vars, "<grow>").size(), 4096u);
}

TEST(Variables, NullValuesReadAsAbsent) {
  variable_list vars;
  vars.set_value("x", "NULL");
  EXPECT_EQ(vars.get_value("x"), nullptr);
  EXPECT_EQ(vars.get_value("unknown"), nullptr);
  vars.set_value("x", "1");
  vars.set_value("X", "2");  // names are compared exactly
  EXPECT_EQ(*vars.get_value("x"), "1");
  EXPECT_EQ(*vars.get_value("X"), "2");
  vars.set_value("x", "3");
  // Two entries, x and X: setting a name again replaces its value, and looking up an unknown name
  // adds none.
  EXPECT_EQ(vars.count(), 2);
  EXPECT_EQ(*vars.get_value("x"), "3");
}

TEST(Variables, ListItems) {
  variable_list list("bag");
  list.add(std::nullopt, "a");
  // Keeps its place in the list although item(1) reads as null, so "c" stays at index 2.
  list.add(std::nullopt, "NULL");
  list.add(std::nullopt, "c");
  EXPECT_EQ(*list.item(0), "a");
  EXPECT_EQ(list.item(1), nullptr);  // empty
  EXPECT_EQ(list.item(3), nullptr);
  EXPECT_EQ(list.item(-1), nullptr);
  EXPECT_TRUE(list.contains("c"));
  // An empty item is found both as NULL and as the empty text.
  EXPECT_TRUE(list.contains("NULL"));
  EXPECT_TRUE(list.contains(""));
  EXPECT_FALSE(list.contains("C"));
  list.replace(1, "b");
  // After the replacement the list is a, b, c; removing the first moves the others down, so b is
  // now at 0.
  list.remove(0);
  EXPECT_EQ(*list.item(0), "b");
  // An index past the end is ignored by both calls: the list keeps its 2 items.
  list.remove(7);
  list.replace(7, "x");
  EXPECT_EQ(list.count(), 2);

  Random random;
  random.seed(5);
  variable_list empty("e");
  // An empty list has no items to choose a place among, so this is the edge case for the random
  // position.
  empty.insert_random(random, "only");
  EXPECT_EQ(*empty.item(0), "only");
  for (int i = 0; i < 30; ++i) list.insert_random(random, "r");
  // 2 + 30: a random insert adds an item and overwrites none, so b and c are still found.
  EXPECT_EQ(list.count(), 32);
  EXPECT_TRUE(list.contains("b"));
  EXPECT_TRUE(list.contains("c"));
}

TEST(ListSet, GetOrCreateEmptiesAnExistingList) {
  list_set lists;
  variable_list& bag = lists.get_or_create("bag");
  bag.add(std::nullopt, "x");
  EXPECT_EQ(lists.find("bag"), &bag);
  EXPECT_EQ(lists.find("Bag"), nullptr);
  // Asking again empties the list but keeps the same object, so pointers and references held
  // elsewhere stay valid and see it empty.
  variable_list& again = lists.get_or_create("bag");
  EXPECT_EQ(&again, &bag);
  EXPECT_EQ(again.count(), 0);
  EXPECT_EQ(lists.count(), 1);
}

TEST(GlobalData, GameWideNamesSurviveASceneChange) {
  global_data globals;
  globals.variables.set_value("G_lastObj", "ball");
  globals.variables.set_value("score", "10");
  globals.variables.set_value("g_lower", "x");
  globals.lists.get_or_create("G_bag").add(std::nullopt, "cup");
  globals.lists.get_or_create("bag").add(std::nullopt, "cup");

  // Keeps the variables and lists whose names start with G_ and drops the others. The prefix is
  // case-sensitive, so g_lower goes too.
  globals.drop_scene_variables();

  EXPECT_EQ(*globals.variables.get_value("G_lastObj"), "ball");
  EXPECT_EQ(globals.variables.get_value("score"), nullptr);
  EXPECT_EQ(globals.variables.get_value("g_lower"), nullptr);
  ASSERT_NE(globals.lists.find("G_bag"), nullptr);
  EXPECT_EQ(*globals.lists.find("G_bag")->item(0), "cup");
  EXPECT_EQ(globals.lists.find("bag"), nullptr);
}

TEST(GlobalData, ScriptNameAndSceneChange) {
  global_data globals;
  EXPECT_EQ(globals.get_game_state(), 0);
  EXPECT_FALSE(globals.scene_change_pending());
  EXPECT_EQ(globals.get_script_name(), "IX.INI");
  // One call both marks the change as pending and sets the name of the script to load.
  globals.request_scene_change("ROOM2.INI");
  EXPECT_TRUE(globals.scene_change_pending());
  EXPECT_EQ(globals.get_script_name(), "ROOM2.INI");
  globals.set_script_name("");
  EXPECT_EQ(globals.get_script_name(), "");  // an empty name given is kept
}

TEST(KeywordTables, LookUpIgnoresCase) {
  EXPECT_EQ(keyword_value(kMoodKeywords, "happy1"), 3);
  EXPECT_EQ(keyword_value(kMoodKeywords, "NotAround"), 9);
  EXPECT_EQ(keyword_value(kAlignKeywords, "inside"), 8);
  EXPECT_EQ(keyword_value(kMathKeywords, "%"), 4);
  EXPECT_EQ(keyword_value(kCursorKeywords, "star_cursor"), 10);
  // A keyword must match as a whole; a word with something added has no value, and that is told
  // apart from the value 0.
  EXPECT_EQ(keyword_value(kSyncKeywords, "NO_WAIT1"), std::nullopt);
  // Turns a mood's value into its row in the table, which is a different number: value 4 is in row
  // 7.
  EXPECT_EQ(find_mood_index(4), 7);  // NEUTRAL
  EXPECT_EQ(find_mood_index(0), 9);  // no mood: the end of the table
}

}  // namespace
}  // namespace pebbrin
