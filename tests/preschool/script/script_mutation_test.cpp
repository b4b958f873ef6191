/*
 * Damages one valid script in many ways and checks that the loader either accepts the result or
 * ends with a reported fatal error. sample_script() supplies the bytes, and load_or_fail_cleanly()
 * runs them through a new scene and tells which of the two happened. The sample is first shown to
 * load whole; then it is cut at every length and altered at random positions. The random part
 * repeats exactly from run to run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;

// A script of every kind the loader reads, for damaging.
std::vector<std::uint8_t> sample_script() {
  PreschoolScriptWriter w;
  datakit::ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.ANI";
  ball.hotspot = {{{1, 2, 3, 4}, {5, 6, 7, 8}}, 1, 2};
  // Names the set "drop", which comes later in the file: a reference may point forward.
  ball.dropset = {"drop"};
  ball.carry_hotspot = {{{0, 0, 1, 1}}, 0, 0};
  w.add(ball);
  w.add(datakit::ScriptShelf{"shelf", {0, 300, 0}, 50, {"drop"}, {}, 1});
  w.add(datakit::ScriptFloor{"floor", 400, {"drop"}, {}});
  datakit::ScriptHost host;
  host.name = "host";
  host.labels = {{"A", 1, 2}, {"B", 3, 4}};
  w.add(host);
  w.add(datakit::ScriptSet{"drop", {{3, {"a", "b"}}, {4, {"c"}}}});
  w.add_intro("intro", {"drop"});
  w.add(datakit::ScriptObjectGoal{"og", "ball", {"drop"}, {}, {{"ball", "shelf", 0, 0, 0, 0}}});
  w.add(datakit::ScriptGoal{"g", {{"og"}}, {"drop"}, {}, "grp", {}, {}, {{"<a>", "1", 9, 1, 0, 1}}});
  w.add(datakit::ScriptConditionDef{"c", {{"x", "bag", 13, 2, 0, 0}}, {"drop"}, {}, {}});
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"B1.BMP", "B2.BMP"};
  w.add(env);
  w.add(datakit::ScriptRegion{"r", {1, 2, 0}, 3, 4, {"drop"}, {}});
  w.add(datakit::ScriptRblock{"rb", {"r"}, "", "", {"F.ANI"}, {}, "", "ball"});
  w.add(datakit::ScriptAmbient{"am", "A.ANI", {"ball"}, 0, 1, 0, 1});
  datakit::ScriptEvent event;
  event.name = "ev";
  event.before = {"drop"};
  // Two of the event's tables are filled, this one with a command in its set and the other with
  // empty sets, so that both shapes are read.
  event.tables[0] = datakit::ScriptMoodTable{{{1, datakit::ScriptSet{"", {{2, {"x"}}}}}}, {}, {}};
  event.tables[4] =
      datakit::ScriptMoodTable{{{0, datakit::ScriptSet{"", {}}}, {3, datakit::ScriptSet{"", {}}}}, {}, {}};
  w.add(event);
  datakit::ScriptEquation equation;
  equation.name = "eq";
  equation.variable = "G_v";
  equation.default_table = datakit::ScriptValueTable{"", {}};
  equation.tables.push_back(
      {"1", datakit::ScriptMoodTable{{{0, datakit::ScriptSet{"", {{1, {"y"}}}}}}, {}, {}}});
  w.add(equation);
  return w.bytes();
}

// Loads `bytes`: either it loads or it ends in a fatal error; anything else (a crash, a read outside the
// file, another exception) fails the test or the sanitizers. Answers whether it loaded.
bool load_or_fail_cleanly(const std::vector<std::uint8_t>& bytes) {
  // A new harness for each call, so no message or loaded state passes from one damaged file to the
  // next.
  ScriptHarness h;
  h.dir.write("IX.INP", bytes);
  h.engine.globals->set_script_name("IX.INI");
  scene s(h.engine, h.media, h.dir.path().string());
  try {
    s.load();
    EXPECT_TRUE(s.loaded());
    return true;
  } catch (const ProgramExit& exit) {
    // A reported end has exit code 1 and has shown at least one message; a silent exit fails here.
    EXPECT_EQ(exit.code, 1);
    EXPECT_FALSE(h.messages().empty());
    return false;
  }
}

// The basis for the other two tests: if the sample itself did not load, every cut would be refused
// for the wrong reason. The script name is not set, as the default IX.INI already leads to IX.INP.
TEST(ScriptMutation, SampleLoads) {
  ScriptHarness h;
  h.dir.write("IX.INP", sample_script());
  scene s(h.engine, h.media, h.dir.path().string());
  s.load();
  EXPECT_TRUE(s.loaded());
  EXPECT_TRUE(h.messages().empty());
}

TEST(ScriptMutation, EveryCutEndsCleanly) {
  const std::vector<std::uint8_t> bytes = sample_script();
  // The full size is left out, since that file does load.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    // Every definition the header counts must be there whole: no cut loads.
    EXPECT_FALSE(load_or_fail_cleanly(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size))))
        << "cut at " << size;
  }
}

TEST(ScriptMutation, DamagedBytesEndCleanly) {
  const std::vector<std::uint8_t> bytes = sample_script();
  // The fixed seed makes a failure repeatable, as the standard lays down the output of mt19937.
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint8_t> damaged = bytes;
    // From 1 to 4 changes; two may hit the same byte, and a new value may equal the old one.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      const std::size_t at = random() % damaged.size();
      // One time in three the byte becomes 0xFF, which drives counts and lengths to their extremes
      // more often than even chance would.
      damaged[at] = (random() % 3 == 0) ? 0xFF : static_cast<std::uint8_t>(random());
    }
    // The answer is not checked, because a change in a name or a coordinate can leave a script
    // that still loads.
    load_or_fail_cleanly(damaged);
  }
}

}  // namespace
}  // namespace pebbrin::testing
