#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
namespace kind = datakit::script_kind;

datakit::ScriptObject ball() {
  datakit::ScriptObject o;
  o.name = "ball";
  o.asset = "BALL.ANI";
  o.hotspot = {{{10, 10, 20, 20}}, 10, 10};
  return o;
}

datakit::ScriptEnvironment env(const std::string& name = "env") {
  datakit::ScriptEnvironment e;
  e.name = name;
  e.backgrounds = {"BACK1.BMP"};
  return e;
}

struct MalformedCase {
  const char* what;
  std::function<void(PreschoolScriptWriter&)> build;
  std::string fatal_text;
};

const std::string kDamaged = "Damaged compiled file IX.INP: ";

class MalformedScript : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedScript, EndsInItsFatalText) {
  ScriptHarness harness;
  PreschoolScriptWriter writer;
  GetParam().build(writer);
  EXPECT_EQ(harness.fatal_text(writer), GetParam().fatal_text);
}

std::string damaged(const char* reason) {
  return kDamaged + reason;
}

const std::string kShort = damaged("it is shorter than its header");
const std::string kInside = damaged("it ends inside a definition");
const std::string kEarly = damaged("it ends before the header's counts are reached");
const std::string kMore = damaged("it holds more definitions of a kind than its header counts");
const std::string kExtra = damaged("it holds more definitions than its header counts");
const std::string kHotSpot = damaged("a hot spot holds more than 3 rectangles");
const std::string kLabels = damaged("a field holds more than 3 labelled points");

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScript,
    ::testing::Values(
        MalformedCase{"empty file", [](PreschoolScriptWriter& w) { w.cut_to(0); }, kShort},
        MalformedCase{"header cut", [](PreschoolScriptWriter& w) { w.add(ball()).cut_to(29); }, kShort},
        MalformedCase{"no bodies after the header",
                      [](PreschoolScriptWriter& w) { w.set_header_count(kind::kShelf, 1); }, kEarly},
        MalformedCase{"kind code cut", [](PreschoolScriptWriter& w) { w.add(ball()).cut_to(32); }, kInside},
        MalformedCase{"object cut in its fields", [](PreschoolScriptWriter& w) { w.add(ball()).cut_to(60); },
                      kInside},
        MalformedCase{"last byte missing",
                      [](PreschoolScriptWriter& w) { w.add(ball()).cut_to(w.bytes().size() - 1); }, kInside},
        MalformedCase{"name longer than the file",
                      [](PreschoolScriptWriter& w) {
                        w.set_header_count(kind::kShelf, 1).append_raw({1, 0, 0, 0, 200, 'a'});
                      },
                      kInside},
        MalformedCase{"count too high",
                      [](PreschoolScriptWriter& w) { w.add(ball()).set_header_count(kind::kObject, 2); },
                      kEarly},
        MalformedCase{
            "count too low",
            [](PreschoolScriptWriter& w) {
              w.add(ball()).add(ball()).add(datakit::ScriptShelf{"shelf", {0, 300, 0}, 100, {}, {}, 0});
              w.set_header_count(kind::kObject, 1);
            },
            kMore},
        MalformedCase{
            "a definition after the counted ones",
            [](PreschoolScriptWriter& w) { w.add(ball()).add(ball()).set_header_count(kind::kObject, 1); },
            kExtra},
        MalformedCase{"kind 15",
                      [](PreschoolScriptWriter& w) {
                        w.set_header_count(kind::kObject, 1).append_raw({15, 0, 0, 0});
                      },
                      "Bad Definition type located, while loading .INP file"},
        MalformedCase{"kind far out of range",
                      [](PreschoolScriptWriter& w) {
                        w.set_header_count(kind::kObject, 1).append_raw({0xFF, 0xFF, 0xFF, 0xFF});
                      },
                      "Bad Definition type located, while loading .INP file"},
        MalformedCase{"hot spot of 4 rectangles",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptObject o = ball();
                        o.hotspot.rects.assign(4, {1, 1, 2, 2});
                        w.add(o);
                      },
                      kHotSpot},
        MalformedCase{"carry hot spot of 65535 rectangles",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptObject o = ball();
                        o.carry_hotspot.rects.assign(65535, {1, 1, 2, 2});
                        w.add(o);
                      },
                      kHotSpot},
        MalformedCase{"4 labelled points",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptHost h;
                        h.name = "host";
                        h.labels.assign(4, {"PLACE", 1, 2});
                        w.add(h);
                      },
                      kLabels},
        MalformedCase{"second host",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptHost h;
                        h.name = "host";
                        w.add(h);
                        h.name = "host2";
                        w.add(h);
                      },
                      damaged("it holds a second host")},
        MalformedCase{"second environment", [](PreschoolScriptWriter& w) { w.add(env()).add(env("env2")); },
                      damaged("it holds a second environment")},
        MalformedCase{"second floor",
                      [](PreschoolScriptWriter& w) {
                        w.add(datakit::ScriptFloor{"floor", 400, {}, {}})
                            .add(datakit::ScriptFloor{"floor2", 410, {}, {}});
                      },
                      damaged("it holds a second floor")},
        MalformedCase{"mood table of 11 entries",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptEvent e;
                        e.name = "ev";
                        e.tables[2] = datakit::ScriptMoodTable{{}, std::nullopt, 11};
                        w.add(e);
                      },
                      damaged("a mood table holds more than 10 entries")},
        MalformedCase{"mood table capacity 11",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptEquation q;
                        q.name = "eq";
                        q.tables.push_back({"1", datakit::ScriptMoodTable{{}, 11, std::nullopt}});
                        w.add(q);
                      },
                      damaged("a mood table holds more than 10 entries")},
        MalformedCase{"condition count beyond the file",
                      [](PreschoolScriptWriter& w) {
                        w.set_header_count(kind::kCondition, 1).append_raw({9, 0, 0, 0, 1, 'c', 0xFF, 0xFF});
                      },
                      kInside},
        MalformedCase{"set of 60000 commands",
                      [](PreschoolScriptWriter& w) {
                        w.set_header_count(kind::kSet, 1).append_raw({4, 0, 0, 0, 0x60, 0xEA, 1, 's', 1, 0});
                      },
                      kInside},
        MalformedCase{
            "command of 65535 blocks",
            [](PreschoolScriptWriter& w) {
              w.set_header_count(kind::kSet, 1).append_raw({4, 0, 0, 0, 1, 0, 1, 's', 1, 0, 0xFF, 0xFF, 0});
            },
            kInside},
        MalformedCase{
            "reference list longer than the file",
            [](PreschoolScriptWriter& w) {
              w.set_header_count(kind::kGoal, 1).append_raw({8, 0, 0, 0, 1, 'g', 0xFF, 0xFF, 0, 0, 0});
            },
            kInside}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(ScriptFile, MissingFileShowsTheDiscMessageAndEnds) {
  ScriptHarness harness;
  harness.engine.globals->set_script_name("NOSUCH.INI");
  scene s(harness.engine, harness.media, harness.dir.path().string());
  EXPECT_THROW(s.load(), ProgramExit);
  ASSERT_EQ(harness.messages().size(), 1u);
  EXPECT_NE(harness.messages()[0].find("CD problem"), std::string::npos);
}

}  // namespace
}  // namespace pebbrin::testing

namespace pebbrin::testing {
namespace {

TEST(ScriptFile, BufferThatCannotBeHadIsFatal) {
  ScriptHarness harness;
  datakit::PreschoolScriptWriter writer;
  writer.add(ball()).add(env());
  harness.engine.pool_set.default_pool().set_cap(16);
  EXPECT_EQ(harness.fatal_text(writer), "Not enuf memory to load the compiled file into memory");
  harness.engine.pool_set.default_pool().set_cap(std::nullopt);
  EXPECT_EQ(harness.fatal_text(writer), "");
}

}  // namespace
}  // namespace pebbrin::testing
