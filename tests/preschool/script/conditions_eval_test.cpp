/*
 * Checks how a scene condition gets its value and what performing it does. Small helpers build the
 * condition items, shapes() writes a scene around one condition, and the table loads that scene
 * afresh for each case and compares evaluate() with the expected 0 or 1. The separate tests cover
 * support links changed by hand, the message given while loading, and the sets that perform()
 * runs. Conditions and objects are reached by index, so the order in which definitions are added
 * to the writer matters.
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

// The last two fields are the negate flag and the connector. The three builders leave them at 0
// and AND, so the wrappers below change just one of them.
ScriptConditionItem spatial(const char* a, std::uint32_t relation, const char* b) {
  return {a, b, relation, kItemSpatial, 0, kConnectAnd};
}
ScriptConditionItem compare(const char* a, std::uint32_t relation, const char* b) {
  return {a, b, relation, kItemVariable, 0, kConnectAnd};
}
// The second operand names a list. The relation can be replaced so that a case can show that a
// list item with kIs gives 0 even though red is in the bag.
ScriptConditionItem listed(const char* a, const char* list, std::uint32_t relation = kInList) {
  return {a, list, relation, kItemList, 0, kConnectAnd};
}
// Negation also turns the 0 of an operand that can't be resolved: ghost IN ledge gives 0, negated
// 1.
ScriptConditionItem negated(ScriptConditionItem item) {
  item.negate = 1;
  return item;
}
// The connector sits on the earlier of the two items it joins, so the wrapped item is the one
// before the OR.
ScriptConditionItem or_next(ScriptConditionItem item) {
  item.connector = kConnectOr;
  return item;
}

// The two numbers after the rectangle list repeat its top left corner.
datakit::ScriptObject thing(const char* name, datakit::ScriptRect r) {
  datakit::ScriptObject o;
  o.name = name;
  o.hotspot = {{r}, r.left, r.top};
  return o;
}

// Shapes whose rectangles the cases compare.
PreschoolScriptWriter shapes(const datakit::ScriptCondition& condition) {
  // The ledge spans x 50 to 250 at y 300, so block, whose bottom is 260 + 40 = 300, touches it.
  // The center of same, about (102, 290), lies inside block. Moving a shape by a few pixels can
  // flip several cases of the table.
  PreschoolScriptWriter w;
  w.add(datakit::ScriptRegion{"block", {100, 260, 0}, 40, 40, {}, {}});  // bottom 300
  w.add(datakit::ScriptShelf{"ledge", {50, 300, 0}, 200, {}, {}, 0});    // top 300
  w.add(datakit::ScriptRegion{"left", {100, 250, 0}, 20, 50, {}, {}});   // bottom 300 at x 100
  w.add(datakit::ScriptRegion{"right", {200, 250, 0}, 20, 50, {}, {}});  // bottom 300 at x 200
  w.add(datakit::ScriptRegion{"same", {100, 280, 0}, 5, 20, {}, {}});    // bottom 300 at x 100
  w.add(datakit::ScriptRegion{"zero", {-5, 0, 0}, 10, 0, {}, {}});       // -5, 0, 5, 0: coordinates sum to 0
  w.add(datakit::ScriptRegion{"corner", {0, 0, 0}, 10, 10, {}, {}});
  w.add(datakit::ScriptRegion{"far", {400, 400, 0}, 10, 10, {}, {}});
  // The order of these two matters: cup becomes objects[0] and lid objects[1]. The cup's bottom,
  // 300, meets the ledge; the lid's, 279, stays 21 above it.
  w.add(thing("cup", {60, 280, 80, 300}));
  w.add(thing("lid", {60, 260, 80, 279}));
  // This is conditions[0]; conditions that a test adds to the returned writer start at index 1.
  w.add(datakit::ScriptConditionDef{"c", condition, {}, {}, {}});
  return w;
}

// One row of the table. The text in what also becomes the test's name, so it must differ from the
// other rows even after its spaces and punctuation are replaced.
struct ConditionCase {
  const char* what;
  datakit::ScriptCondition condition;
  std::uint16_t expected;
};

class ConditionEval : public ::testing::TestWithParam<ConditionCase> {};

// evaluate() has to return the value and leave the same one in last_value. Scene, variables and
// bag are built anew for each case, so no row depends on another.
TEST_P(ConditionEval, GivesItsValue) {
  ScriptHarness h;
  h.engine.globals->variables.set_value("G_n", "10");
  h.engine.globals->variables.set_value("G_colour", "blue");
  // Only bag is created. The missing list case asks for box, which has to count as not holding the
  // text.
  variable_list& bag = h.engine.globals->lists.get_or_create("bag");
  bag.add(std::nullopt, "red");
  bag.add(std::nullopt, "blue");
  scene& s = h.load(shapes(GetParam().condition));
  def_condition& c = *s.conditions[0];
  EXPECT_EQ(c.evaluate(), GetParam().expected);
  EXPECT_EQ(c.last_value, GetParam().expected);
}

// Some rows fix results that are easy to get wrong. An empty condition is 0, not true by default.
// LESSTHAN compares text, so 10 comes before 9 because '1' sorts before '9', while kNumberLess
// compares numbers and gives 0. An empty text is found in an empty one but not in "a", unlike with
// strstr. Items are taken from left to right, stopping at a false AND or a true OR: false AND,
// true OR, true gives 0, where working through all of them would give 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ConditionEval,
    ::testing::Values(
        ConditionCase{"empty list", {}, 0},
        ConditionCase{"block on top of ledge", {spatial("block", kOnTopOf, "ledge")}, 1},
        ConditionCase{"block in ledge by touching", {spatial("block", kIn, "ledge")}, 1},
        ConditionCase{"block left of ledge", {spatial("block", kLeftOf, "ledge")}, 0},
        ConditionCase{"left of", {spatial("left", kLeftOf, "right")}, 1},
        ConditionCase{"not right of", {spatial("left", kRightOf, "right")}, 0},
        ConditionCase{"right of", {spatial("right", kRightOf, "left")}, 1},
        ConditionCase{"equal x left of", {spatial("left", kLeftOf, "same")}, 0},
        ConditionCase{"equal x right of", {spatial("left", kRightOf, "same")}, 0},
        ConditionCase{"center in", {spatial("same", kCenter, "block")}, 1},
        ConditionCase{"center out", {spatial("far", kCenter, "block")}, 0},
        ConditionCase{"apart", {spatial("far", kIn, "block")}, 0},
        ConditionCase{"rectangle summing to 0 is still a rectangle", {spatial("zero", kIn, "corner")}, 1},
        ConditionCase{"unnamed relations test nothing", {spatial("block", kAbove, "ledge")}, 0},
        ConditionCase{"spatial code 13 or more", {spatial("block", kInList, "ledge")}, 0},
        ConditionCase{"object on shelf directly", {spatial("cup", kObjectOnShelf, "ledge")}, 1},
        ConditionCase{"object not resting on anything", {spatial("lid", kObjectOnShelf, "ledge")}, 0},
        ConditionCase{"unresolved operand", {spatial("ghost", kIn, "ledge")}, 0},
        ConditionCase{"negated unresolved operand", {negated(spatial("ghost", kIn, "ledge"))}, 1},
        ConditionCase{"10 IS 9", {compare("10", kIs, "9")}, 0},
        ConditionCase{"10 LESSTHAN 9 as text", {compare("10", kLessThan, "9")}, 1},
        ConditionCase{"10 less 9 as numbers", {compare("10", kNumberLess, "9")}, 0},
        ConditionCase{"10 greater 9 as numbers", {compare("<G_n>", kNumberGreater, "9")}, 1},
        ConditionCase{"macro IS", {compare("<G_n>", kIs, "10")}, 1},
        ConditionCase{"numbers with junk", {compare("-12abc", kNumberEqual, "-12")}, 1},
        ConditionCase{"text as number is 0", {compare("abc", kNumberEqual, "0")}, 1},
        ConditionCase{"GREATERTHAN", {compare("b", kGreaterThan, "a")}, 1},
        ConditionCase{"NULL is empty", {compare("<G_unset>", kIs, "NULL")}, 1},
        ConditionCase{"instring", {compare("lu", kInString, "<G_colour>")}, 1},
        ConditionCase{"instring case", {compare("LU", kInString, "blue")}, 0},
        ConditionCase{"instring nocase", {compare("LU", kInStringNoCase, "blue")}, 1},
        ConditionCase{"empty in empty", {compare("<G_unset>", kInString, "NULL")}, 1},
        ConditionCase{"a in empty", {compare("a", kInString, "NULL")}, 0},
        ConditionCase{"empty in a", {compare("NULL", kInString, "a")}, 0},
        ConditionCase{"variable with spatial code", {compare("a", kCenter, "a")}, 0},
        ConditionCase{"in list", {listed("red", "bag")}, 1},
        ConditionCase{"macro in list", {listed("<G_colour>", "bag")}, 1},
        ConditionCase{"not in list", {listed("green", "bag")}, 0},
        ConditionCase{"missing list", {listed("red", "box")}, 0},
        ConditionCase{"list with another relation", {listed("red", "bag", kIs)}, 0},
        ConditionCase{"unknown item kind", {{"a", "a", kIs, 7, 0, 0}}, 0},
        ConditionCase{"true or stops",
                      {or_next(compare("1", kIs, "1")), compare("1", kIs, "2"), compare("1", kIs, "1")},
                      1},
        ConditionCase{"false and stops",
                      {compare("1", kIs, "2"), or_next(compare("1", kIs, "1")), compare("1", kIs, "1")},
                      0},
        ConditionCase{"true and goes on", {compare("1", kIs, "1"), compare("1", kIs, "2")}, 0},
        ConditionCase{"false or goes on", {or_next(compare("1", kIs, "2")), compare("1", kIs, "1")}, 1}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
      // "left of" becomes left_of.
      std::string name;
      // The cast matters because isalnum is undefined for negative values other than EOF, which a
      // plain char can hold.
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The lid counts as being on the ledge through the cup that supports it. The last step resets
// support_kind alone while support still points to the cup, so it is the kind that decides whether
// the link counts.
TEST(ConditionEval, ObjectOnShelfThroughTheObjectItRestsOn) {
  ScriptHarness h;
  scene& s = h.load(shapes({spatial("lid", kObjectOnShelf, "ledge")}));
  object& lid = *s.objects[1];
  EXPECT_EQ(s.conditions[0]->evaluate(), 0);
  lid.support = s.objects[0].get();
  lid.support_kind = kSupportObject;
  EXPECT_EQ(s.conditions[0]->evaluate(), 1);
  lid.support_kind = kSupportNone;
  EXPECT_EQ(s.conditions[0]->evaluate(), 0);
}

// Only ghost, an operand of a spatial item, is reported at load; nobody is an operand of a text
// comparison. Evaluation then gives 0: nobody IS x is false, the OR goes on to the second item,
// and the unresolved operand makes that 0 as well.
TEST(ConditionEval, SpatialOperandsReportWhileLoadingOthersAtUse) {
  ScriptHarness h;
  scene& s = h.load(shapes({or_next(compare("nobody", kIs, "x")), spatial("ghost", kIn, "ledge")}));
  EXPECT_EQ(h.messages(), std::vector<std::string>{"ghost reference could not be matched"});
  EXPECT_EQ(s.conditions[0]->evaluate(), 0);
}

// perform() runs the each-time set, then the true or the false set, and returns the result of the
// last one run. G_v is unset at first, so the condition is 0 and 6 comes back; once G_v is 1, the
// result is 5.
TEST(ConditionPerform, EachTimeThenTrueOrFalse) {
  ScriptHarness h;
  PreschoolScriptWriter w = shapes({});
  w.add(one_command_set("each", "each"));
  w.add(one_command_set("stop", "RESULT 1"));
  w.add(one_command_set("yes", "RESULT 5"));
  w.add(one_command_set("no", "RESULT 6"));
  // The three lists after the condition are the true, the false and the each-time sets, in that
  // order.
  w.add(datakit::ScriptConditionDef{"holds", {compare("<G_v>", kIs, "1")}, {"yes"}, {"no"}, {"each"}});
  w.add(datakit::ScriptConditionDef{"stops", {compare("1", kIs, "1")}, {"yes"}, {"no"}, {"stop"}});
  scene& s = h.load(w);
  def_condition& holds = *s.conditions[1];
  EXPECT_EQ(holds.perform(), 6);
  EXPECT_EQ(holds.last_value, 0);
  h.engine.globals->variables.set_value("G_v", "1");
  EXPECT_EQ(holds.perform(), 5);
  EXPECT_EQ(holds.last_value, 1);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"each", "RESULT 6", "each", "RESULT 5"}));
  h.performed.clear();
  // A result of 1 from the each-time set ends the perform: yes doesn't run although 1 IS 1 holds.
  EXPECT_EQ(s.conditions[2]->perform(), 1);
  EXPECT_EQ(h.performed, std::vector<std::string>{"RESULT 1"});
}

}  // namespace
}  // namespace pebbrin::testing
