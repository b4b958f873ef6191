/*
 * Checks how script commands are read, how they choose among their argument blocks, and how sets
 * of them run. The tests load scripts built with the writer through a ScriptHarness, whose hook
 * notes the text of a command's first block and turns "RESULT 1" into the result 1, so a run's
 * control flow shows without real commands. The cursor tests read the media recorder's calls
 * instead, and clear them after loading so that just the run's own calls are compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;

TEST(Commands, ReadFromTheScript) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", {{12, {"a b  c"}}, {88, {"x", "y", "z"}}, {200, {}}, {0, {" "}}}});
  scene& s = h.load(w);
  ASSERT_EQ(s.sets.size(), 1u);
  set& st = *s.sets[0];
  EXPECT_EQ(st.name(), std::optional<std::string>("s"));
  ASSERT_EQ(st.commands().size(), 4u);
  EXPECT_EQ(st.commands()[0]->verb(), 12);
  EXPECT_EQ(st.commands()[0]->blocks()[0].text, "a b  c");
  EXPECT_EQ(st.commands()[1]->blocks().size(), 3u);
  EXPECT_EQ(st.commands()[2]->verb(), 200);  // not checked on reading
  EXPECT_TRUE(st.commands()[2]->blocks().empty());
}

TEST(Commands, ChoosingAmongThreeBlocksUsesEachOncePerCycle) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", {{5, {"a", "b", "c"}}}});
  scene& s = h.load(w);
  command& cmd = *s.sets[0]->commands()[0];
  for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
    h.engine.random.seed(seed);
    std::vector<std::string> chosen;
    for (int run = 0; run < 6; ++run) {
      std::uint16_t verb = 0;
      CMD_INFO* block = nullptr;
      ASSERT_GE(cmd.choose_argument(h.engine.random, verb, block), 0);
      EXPECT_EQ(verb, 5);
      chosen.push_back(block->text.value_or(""));
    }
    // The order inside a cycle depends on the seed, so each half of the six picks is sorted by
    // itself. Sorting all six together would also accept a first cycle of a, a, b.
    std::sort(chosen.begin(), chosen.begin() + 3);
    std::sort(chosen.begin() + 3, chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"})) << "seed " << seed;
  }
}

TEST(Commands, NothingToChoose) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", {{5, {}}, {0, {"x"}}, {7, {"only"}}}});
  scene& s = h.load(w);
  // Starts at 9, a verb no command here has, so the 0 seen after a failed choice must have been
  // written by choose_argument.
  std::uint16_t verb = 9;
  CMD_INFO* block = nullptr;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.sets[0]->commands()[i]->choose_argument(h.engine.random, verb, block), -1);
    EXPECT_EQ(verb, 0);
    EXPECT_EQ(block, nullptr);
  }
  EXPECT_EQ(s.sets[0]->commands()[2]->choose_argument(h.engine.random, verb, block), 0);
  EXPECT_EQ(verb, 7);
  EXPECT_EQ(block->text, "only");
}

TEST(Commands, MadeInTheProgram) {
  ScriptHarness h;
  scene& s = h.load(PreschoolScriptWriter());
  command made(s, 3, "text");
  EXPECT_EQ(made.verb(), 3);
  ASSERT_EQ(made.blocks().size(), 1u);
  EXPECT_EQ(made.blocks()[0].text, "text");
  // One above the 88 that set_verb takes below. The constructor leaves verb 0 and no blocks, while
  // reading a script keeps even 200.
  command too_high(s, 89, "text");
  EXPECT_EQ(too_high.verb(), 0);
  EXPECT_TRUE(too_high.blocks().empty());
  command no_text(s, 3, nullptr);
  EXPECT_EQ(no_text.verb(), 0);
  EXPECT_EQ(made.set_verb(88), 3);
  // set_verb returns the verb held before the call; a 0 is ignored, so 88 stays.
  EXPECT_EQ(made.set_verb(0), 88);
  EXPECT_EQ(made.verb(), 88);
  set built(s, "built");
  EXPECT_EQ(built.add_command(std::make_unique<command>(s, 1, "RESULT 2")), 1);
  EXPECT_EQ(built.perform(), 2);
}

TEST(Sets, StopAfterTheFirstNonZeroResult) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", {{1, {"first"}}, {1, {"RESULT 1"}}, {1, {"third"}}}});
  w.add(datakit::ScriptSet{"empty", {}});
  scene& s = h.load(w);
  EXPECT_EQ(s.sets[0]->perform(), 1);
  EXPECT_EQ(h.performed, (std::vector<std::string>{"first", "RESULT 1"}));
  EXPECT_EQ(s.sets[1]->perform(), 0);
}

TEST(Sets, OnlyTheOutermostRunHidesAndRestoresTheCursor) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"outer", {{1, {"before"}}, {1, {"NESTED"}}, {1, {"after"}}}});
  w.add(datakit::ScriptSet{"inner", {{1, {"inside"}}}});
  scene& s = h.load(w);
  std::vector<std::uint16_t> depths;
  // Takes the place of the harness's hook, so h.performed stays empty here. The depth is noted
  // before a nested run begins, which gives 1 for "before", 1 for "NESTED", 2 for "inside" and 1
  // for "after".
  s.hooks.perform_command = [&](command& cmd) -> std::uint16_t {
    depths.push_back(s.run_state().command_depth);
    if (cmd.blocks()[0].text == "NESTED") return s.sets[1]->perform();
    return 0;
  };
  h.media.calls.clear();
  EXPECT_EQ(s.sets[0]->perform(), 0);
  EXPECT_EQ(depths, (std::vector<std::uint16_t>{1, 1, 2, 1}));
  EXPECT_EQ(h.media.calls, (std::vector<std::string>{"hide_cursor", "sparkle_target none", "stop_sparkles",
                                                     "stop_sparkles", "restore_cursor 7,9"}));
  EXPECT_EQ(s.run_state().command_depth, 0);
  EXPECT_FALSE(s.run_state().script_running);
}

TEST(Sets, CursorStaysHiddenWhileAnObjectIsCarried) {
  ScriptHarness h;
  PreschoolScriptWriter w;
  w.add(datakit::ScriptSet{"s", {{1, {"x"}}}});
  scene& s = h.load(w);
  h.engine.script.carry.carrying = true;
  h.media.calls.clear();
  s.sets[0]->perform();
  // Neither the second stop_sparkles nor restore_cursor appears, since the carried object
  // suppresses the whole closing step.
  EXPECT_EQ(h.media.calls, (std::vector<std::string>{"hide_cursor", "sparkle_target none", "stop_sparkles"}));
  // A pending scene change brings the cursor back even while carrying.
  h.engine.globals->request_scene_change("NEXT.INI");
  h.media.calls.clear();
  s.sets[0]->perform();
  EXPECT_EQ(h.media.calls.back(), "restore_cursor 7,9");
}

}  // namespace
}  // namespace pebbrin::testing
