// The variable, list, flow and scene verbs, each row a small script: its set "s" is performed and the
// variables it leaves are read back.
#include <gtest/gtest.h>

#include "tests/preschool/play_fixture.h"
#include "preschool/core/messages.h"

namespace pebbrin::testing {
namespace {

using datakit::ScriptCommand;
using datakit::ScriptSet;
using Vars = std::vector<std::pair<std::string, std::string>>;

// Runs script verbs through a play harness and compares the variables they leave with a table. A
// row's commands become set "s", with its extra sets after it. One parameterised test starts a
// harness for the row, fills a shared list "two" with a and b, performs "s" and checks the result,
// the variables and that no message box came up. Rows are grouped into four instantiations by verb
// family. Cases that do show a message or end in a fatal error can't pass that last check, so they
// are separate tests at the end.
struct VerbCase {
  const char* name;
  std::vector<ScriptCommand> commands;
  // Since "-" covers both unset and empty, a row can't tell the two apart.
  Vars expected;  // variable -> value ("-" for unset or empty)
  // 0 when the set runs to its end, 1 when RETURNTOUSER cut it short, directly or through a set it
  // called.
  std::uint16_t result = 0;
  // Sets that "s" can name, placed after it in the script.
  std::vector<ScriptSet> more;
};

class Verbs : public ::testing::TestWithParam<VerbCase> {};

TEST_P(Verbs, LeaveTheirVariables) {
  PlayHarness h;
  const VerbCase& c = GetParam();
  h.start(one_set_script({c.commands, c.more}));
  // Every row gets this list before "s" runs, so a row can read "two" without building it. The
  // find() below relies on this line having created it.
  h.engine.globals->lists.get_or_create("two").add(std::nullopt, "a");
  h.engine.globals->lists.find("two")->add(std::nullopt, "b");
  EXPECT_EQ(h.perform("s"), c.result);
  // EXPECT rather than ASSERT, so one run reports every wrong variable by name.
  for (const auto& [name, value] : c.expected) EXPECT_EQ(h.var(name), value) << name;
  EXPECT_TRUE(h.messages().empty());
}

// Longer than the 99 characters SUBSTRING gives, and the row asks for 200, so neither the text's
// end nor the requested length can account for the 99 expected.
const std::string kLong(150, 'q');

// Results are padded to two characters: 3 + 4 gives 07, while -9 already fills them. Operands are
// cut to 16 bits but the result is not: 70000 - 65536 = 4464, yet 32767 * 2 stays 65534. In
// definition_math_place, "t" comes second after "s", so it counts as 2 and 2 + 1 gives 03.
INSTANTIATE_TEST_SUITE_P(
    Math, Verbs,
    ::testing::Values(
        VerbCase{"add", {verb("MATH", "x 3 + 4")}, {{"x", "07"}}},
        VerbCase{"subtract", {verb("MATH", "x 30 - 4")}, {{"x", "26"}}},
        VerbCase{"divide_truncates", {verb("MATH", "x 7 / 2")}, {{"x", "03"}}},
        VerbCase{"negative_keeps_its_sign", {verb("MATH", "x -9 + 0")}, {{"x", "-9"}}},
        VerbCase{"remainder_toward_zero", {verb("MATH", "x -7 % 2")}, {{"x", "-1"}}},
        VerbCase{"result_wider_than_16_bits", {verb("MATH", "x 32767 * 2")}, {{"x", "65534"}}},
        VerbCase{"operands_taken_as_16_bits", {verb("MATH", "x 70000 + 0")}, {{"x", "4464"}}},
        VerbCase{"divide_by_zero_gives_0", {verb("MATH", "x 5 / 0")}, {{"x", "00"}}},
        VerbCase{"remainder_by_zero_gives_0", {verb("MATH", "x 5 % 0")}, {{"x", "00"}}},
        VerbCase{
            "macros_as_operands", {verb("STOREVAR", "a 12"), verb("MATH", "x <a> * <a>")}, {{"x", "144"}}},
        VerbCase{"definition_math_numbers", {verb("DEFINITIONMATH", "v 2 + 3")}, {{"v", "05"}}},
        VerbCase{"definition_math_place", {verb("DEFINITIONMATH", "v t + 1")}, {{"v", "03"}}, 0, {{"t", {}}}},
        VerbCase{"definition_math_invalid", {verb("DEFINITIONMATH", "v zz + 1")}, {{"v", "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// SUBSTRING counts from 1: "ABCDEF 2 3" gives BCD. A start below 1 reads from the first character
// without shortening the length, so -3 with length 2 still gives AB. A start past the end or a
// negative length leaves the variable empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, Verbs,
    ::testing::Values(
        VerbCase{"substring", {verb("SUBSTRING", "s ABCDEF 2 3")}, {{"s", "BCD"}}},
        VerbCase{"substring_to_the_end", {verb("SUBSTRING", "s ABC 3 10")}, {{"s", "C"}}},
        VerbCase{"substring_past_the_end", {verb("SUBSTRING", "s ABC 5 1")}, {{"s", "-"}}},
        VerbCase{
            "substring_start_0_reads_from_the_first", {verb("SUBSTRING", "s ABCDEF 0 2")}, {{"s", "AB"}}},
        VerbCase{"substring_negative_start", {verb("SUBSTRING", "s ABCDEF -3 2")}, {{"s", "AB"}}},
        VerbCase{"substring_negative_length", {verb("SUBSTRING", "s ABCDEF 2 -1")}, {{"s", "-"}}},
        VerbCase{"substring_at_most_99",
                 {verb("SUBSTRING", "s " + kLong + " 1 200")},
                 {{"s", std::string(99, 'q')}}},
        VerbCase{"storevar", {verb("STOREVAR", "a hello"), verb("STOREVAR", "b <a>!")}, {{"b", "hello!"}}},
        VerbCase{
            "storevar_without_value_empties", {verb("STOREVAR", "a x"), verb("STOREVAR", "a")}, {{"a", "-"}}},
        VerbCase{
            "storevar_null_empties", {verb("STOREVAR", "a x"), verb("STOREVAR", "a NULL")}, {{"a", "-"}}},
        VerbCase{"text_has_no_effect",
                 {verb("STOREVAR", "a 5"), verb("TEXT", "<a>"), verb("STOREVAR", "z 1")},
                 {{"z", "1"}, {"a", "5"}}},
        VerbCase{"timestamp_and_log", {verb("TIMESTAMP", "t"), verb("WRITETOLOGFILE", "a b")}, {{"t", "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Indexes count from 1. One past the end empties the target variable, but index 0 or a missing
// list leaves it as it was, which is why those rows store "old" first. In delete_and_change, a b c
// becomes b c, then b Z: the change counts positions after the deletion. The random row checks the
// count alone, as the order may vary.
INSTANTIATE_TEST_SUITE_P(
    Lists, Verbs,
    ::testing::Values(
        VerbCase{"store_count_get",
                 {verb("STORELIST", "l x y z"), verb("COUNTLIST", "l n"), verb("GETLISTITEM", "l 2 v")},
                 {{"n", "3"}, {"v", "y"}}},
        VerbCase{"add_creates_then_appends",
                 {verb("ADDLISTITEM", "l a"), verb("ADDLISTITEM", "l b c"), verb("COUNTLIST", "l n"),
                  verb("GETLISTITEM", "l 3 v")},
                 {{"n", "3"}, {"v", "c"}}},
        VerbCase{
            "store_empties_first", {verb("STORELIST", "two q"), verb("COUNTLIST", "two n")}, {{"n", "1"}}},
        VerbCase{
            "delete_and_change",
            {verb("STORELIST", "l a b c"), verb("DELETELISTITEM", "l 1"), verb("CHANGELISTITEM", "l 2 Z"),
             verb("GETLISTITEM", "l 1 v1"), verb("GETLISTITEM", "l 2 v2"), verb("COUNTLIST", "l n")},
            {{"v1", "b"}, {"v2", "Z"}, {"n", "2"}}},
        VerbCase{"get_beyond_the_end_empties",
                 {verb("STOREVAR", "v old"), verb("GETLISTITEM", "two 9 v")},
                 {{"v", "-"}}},
        VerbCase{"index_0_does_nothing",
                 {verb("STOREVAR", "v old"), verb("GETLISTITEM", "two 0 v"), verb("DELETELISTITEM", "two 0"),
                  verb("COUNTLIST", "two n")},
                 {{"v", "old"}, {"n", "2"}}},
        VerbCase{
            "missing_list_does_nothing",
            {verb("STOREVAR", "n old"), verb("COUNTLIST", "nolist n"), verb("GETLISTITEM", "nolist 1 n")},
            {{"n", "old"}}},
        VerbCase{"random_order_keeps_every_item",
                 {verb("STORELISTRANDOM", "l a b c d"), verb("COUNTLIST", "l n")},
                 {{"n", "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets used by the flow rows: "add" appends the pass to list "seen", "stop" returns to the user.
const ScriptSet kAdd{"add", {verb("ADDLISTITEM", "seen <i>:<G_currentListItem>")}};
// RETURNTOUSER ends the first pass, so a FOREACH over this set never reaches i = 2.
const ScriptSet kAddThenStop{"addstop", {verb("ADDLISTITEM", "seen <i>"), verb("RETURNTOUSER")}};

// The number form of FOREACH has no list item, so pass 3 appends "3:"; over "two" the passes
// append "1:a" and "2:b". A stop inside a called set travels up: FOREACH and SET both end the
// caller with result 1, so "after" stays unset and i keeps the pass it stopped on.
INSTANTIATE_TEST_SUITE_P(
    Flow, Verbs,
    ::testing::Values(
        VerbCase{"foreach_count",
                 {verb("FOREACH", "add 3 i"), verb("COUNTLIST", "seen n"), verb("GETLISTITEM", "seen 3 v")},
                 {{"n", "3"}, {"v", "3:"}, {"G_currentListItem", "-"}},
                 0,
                 {kAdd}},
        VerbCase{
            "foreach_list",
            {verb("FOREACH", "add two i"), verb("GETLISTITEM", "seen 1 a"), verb("GETLISTITEM", "seen 2 b")},
            {{"a", "1:a"}, {"b", "2:b"}},
            0,
            {kAdd}},
        VerbCase{"foreach_stopped_stops_the_caller",
                 {verb("FOREACH", "addstop 3 i"), verb("STOREVAR", "after 1")},
                 {{"after", "-"}, {"i", "1"}},
                 1,
                 {kAddThenStop}},
        VerbCase{"returntouser", {verb("RETURNTOUSER"), verb("STOREVAR", "after 1")}, {{"after", "-"}}, 1},
        VerbCase{"set_result_stops",
                 {verb("SET", "addstop"), verb("STOREVAR", "after 1")},
                 {{"after", "-"}},
                 1,
                 {kAddThenStop}}),
    [](const auto& info) { return std::string(info.param.name); });

// The one message here that isn't fatal: the set still returns 0 and the next command runs.
TEST(Verbs, PerformOfAnUnknownNameReportsItAndGoesOn) {
  PlayHarness h;
  h.start(one_set_script({{verb("PERFORM", "nothing"), verb("STOREVAR", "after 1")}}));
  EXPECT_EQ(h.perform("s"), 0);
  EXPECT_EQ(h.var("after"), "1");
  EXPECT_EQ(h.messages(), (std::vector<std::string>{"nothing reference could not be matched"}));
}

// The operator is checked when the command is performed: the script starts normally, and only
// performing "s" ends in the error.
TEST(Verbs, UnknownMathOperatorIsFatal) {
  PlayHarness h;
  h.start(one_set_script({{verb("MATH", "x 1 ^ 2")}}));
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }),
            join_fatal_parts({"Unsupported math operator:\n", "MATH"}));
}

// Counterpart of the timestamp_and_log row, where two words pass without a message.
TEST(Verbs, WriteToLogFileNeedsTwoWords) {
  PlayHarness h;
  h.start(one_set_script({{verb("WRITETOLOGFILE", "one")}}));
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }),
            join_fatal_parts({"Expected parameters in verb", "WRITETOLOGFILE"}));
}

TEST(Verbs, ABlockWithoutTextIsFatalOnlyForVerbsThatReadArguments) {
  PlayHarness h;
  // The order matters: STOREVAR ends the run, so INTERRUPTON has to come first for its flag to
  // show that it was performed.
  h.start(one_set_script({{datakit::ScriptCommand{datakit::verb_code("INTERRUPTON"), {""}},
                           datakit::ScriptCommand{datakit::verb_code("STOREVAR"), {""}}}}));
  EXPECT_EQ(h.fatal_text([&] { h.perform("s"); }),
            join_fatal_parts({"Expected arguments in verb STOREVAR but found none"}));
  EXPECT_TRUE(h.engine.script.interrupt_section);  // INTERRUPTON read nothing and ran
}

}  // namespace
}  // namespace pebbrin::testing
