// The argument words of a verb: separators, macros inside and as words, and the texts that end the program.
#include <gtest/gtest.h>

#include "tests/preschool/play_fixture.h"
#include "preschool/core/messages.h"
#include "preschool/core/verbs/arg_list_processor.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin::testing {
namespace {

struct ArgCase {
  const char* name;
  // Without a value the verb has no argument text at all, which has its own message, unlike a text
  // of blanks.
  std::optional<std::string> text;
  std::vector<std::string> words;  // expected, when it does not end the program
  // Empty when the words are expected to come out normally.
  std::string fatal;               // expected fatal text
};

class ArgWords : public ::testing::TestWithParam<ArgCase> {};

// Runs the splitter inside fatal_text, which gives back the message if the program would end and
// an empty text otherwise. The words are copied to a variable outside the lambda so they can be
// compared afterwards.
TEST_P(ArgWords, SplitAndExpand) {
  PlayHarness h;
  h.engine.globals->variables.set_value("N", "3");
  h.engine.globals->variables.set_value("EMPTY", "NULL");
  const ArgCase& c = GetParam();
  std::vector<std::string> words;
  const std::string fatal =
      h.fatal_text([&] { words = arg_list_processor(h.engine, c.text, "PLAY").words(); });
  EXPECT_EQ(fatal, c.fatal);
  // After a fatal end nothing was assigned to words, so there is nothing to compare.
  if (c.fatal.empty()) {
    EXPECT_EQ(words, c.words);
  }
}

// Blanks and commas separate alike, and a run of them counts once: "a,,b  c" gives three words. A
// macro that expands to nothing leaves no word when it stands alone, but inside a word the rest is
// kept, so x<M>y gives xy. Unlike plain expansion, a stray closing mark is fatal here.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgWords,
    ::testing::Values(
        ArgCase{"separators", "a,,b  c", {"a", "b", "c"}, ""},
        ArgCase{"macro_inside_a_word", "anim<N>.wf", {"anim3.wf"}, ""},
        ArgCase{"macro_as_a_word", "<N> b", {"3", "b"}, ""},
        ArgCase{"unknown_macro_gives_no_word", "<M> b", {"b"}, ""},
        ArgCase{"empty_variable_gives_no_word", " <EMPTY> ,b", {"b"}, ""},
        ArgCase{"unknown_macro_inside_a_word_keeps_the_word", "x<M>y", {"xy"}, ""},
        ArgCase{"unclosed_macro_is_dropped", "a<b", {"a"}, ""},
        ArgCase{"stray_close",
                "a>b",
                {},
                join_fatal_parts({"Closed macro(>) without open macro (<) in:\n", "PLAY", "a>b"})},
        ArgCase{"nested_open",
                "<a<b>",
                {},
                join_fatal_parts({"Opened macro(<) without closed macro (>) in:\n", "PLAY", "<a<b>"})},
        ArgCase{"blanks_only", " , ", {}, join_fatal_parts({"Expected parameters in verb", "PLAY"})},
        ArgCase{
            "only_an_unknown_macro", "<M>", {}, join_fatal_parts({"Expected parameters in verb", "PLAY"})},
        ArgCase{"no_text",
                std::nullopt,
                {},
                join_fatal_parts({"Expected arguments in verb PLAY but found none"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArgWords, LongValuesExpandWhole) {
  PlayHarness h;
  const std::string long_value(500, 'x');
  h.engine.globals->variables.set_value("L", long_value);
  const arg_list_processor args(h.engine, std::string("<L> b"), "STOREVAR");
  EXPECT_EQ(args.words(), (std::vector<std::string>{long_value, "b"}));
}

TEST(ArgWords, RequiredWordMissingIsFatal) {
  PlayHarness h;
  arg_list_processor args(h.engine, std::string("one"), "WRITETOLOGFILE");
  EXPECT_EQ(*args.first(), "one");
  // The flag decides what running out of words means: false answers with null, true ends the
  // program with the verb's name in the message.
  EXPECT_EQ(args.next(false), nullptr);
  EXPECT_EQ(h.fatal_text([&] { args.next(true); }),
            join_fatal_parts({"Expected parameters in verb", "WRITETOLOGFILE"}));
}

TEST(ArgHelpers, NumbersIndicesAndKeywords) {
  PlayHarness h;
  datakit::PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"first", {}});
  w.add(datakit::ScriptSet{"second", {}});
  h.start(w);
  // Takes an optional sign and the digits after it and stops at the first other character; with no
  // digits at the start the result is 0.
  EXPECT_EQ(word_number("-12ab"), -12);
  EXPECT_EQ(word_number("+7"), 7);
  EXPECT_EQ(word_number("x1"), 0);
  EXPECT_EQ(arg_list_index(h.current(), "second"), 1);  // its place among the sets, from 0
  // A number counts from 1 while the result counts from 0, so "3" gives 2. The writer adds two
  // sets, so a valid index here does not prove that the set exists.
  EXPECT_EQ(arg_list_index(h.current(), "3"), 2);
  // Numbers start at 1, so 0 has no index. "2b" below is neither a whole number nor the name of a
  // set.
  EXPECT_EQ(arg_list_index(h.current(), "0"), kInvalidIndex);
  EXPECT_EQ(arg_list_index(h.current(), "2b"), kInvalidIndex);
  arg_list_processor sync(h.engine, std::string("a no_wait bogus"), "PLAY");
  // Steps over the first word; each arg_sync call then takes the next one.
  sync.first();
  EXPECT_EQ(arg_sync(sync, false), 1);
  EXPECT_EQ(arg_sync(sync, false), 0);  // unknown: traced, 0
  EXPECT_EQ(arg_sync(sync, false), 0);  // none left
  arg_list_processor types(h.engine, std::string("a gift_object sticky"), "HOWMANY");
  types.first();
  EXPECT_EQ(arg_object_type(types), 0x8u);
  EXPECT_EQ(arg_object_type(types), 0x1u);
  // With no word left the answer has all 16 bits set, so it includes the bits of both types above.
  // An unknown word is different: it is fatal, as the next check shows.
  EXPECT_EQ(arg_object_type(types), 0xFFFFu);
  arg_list_processor bad(h.engine, std::string("a round"), "HOWMANY");
  bad.first();
  EXPECT_EQ(h.fatal_text([&] { arg_object_type(bad); }),
            join_fatal_parts({"HOWMANY", "object type paremeter is incorrect:", "a round"}));
  EXPECT_TRUE(has_text(" a "));
  EXPECT_FALSE(has_text("   "));
}

TEST(VerbTable, EveryCodeHasTheScriptLanguagesName) {
  // The position in the list is the code that a compiled script stores, so the two tables must
  // agree entry by entry.
  for (std::size_t code = 0; code < datakit::kScriptVerbNames.size(); ++code) {
    EXPECT_EQ(verb_names[code].name, datakit::kScriptVerbNames[code]) << code;
  }
  // Every family has its handlers; the codes without effect have none.
  const verb_table& table = standard_verbs();
  for (std::uint16_t code = 0; code < kVerbCount; ++code) {
    const verb_family family = verb_names[code].family;
    // Checked in both directions: a verb with a family but no handler fails, and so does a handler
    // for a verb without a family.
    const bool handled = family != verb_family::none;
    EXPECT_EQ(table.handler(code) != nullptr, handled) << verb_names[code].name;
  }
  EXPECT_EQ(table.handler(89), nullptr);
}

}  // namespace
}  // namespace pebbrin::testing
