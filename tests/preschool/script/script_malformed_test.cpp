/*
 * Checks that a script file which is damaged, absent or too big for the memory pool ends the
 * program with the right message. A table case builds its bytes in a PreschoolScriptWriter, often
 * with header counts or raw bytes that contradict the definitions; the harness loads them and the
 * fatal text is compared whole. The numbers rest on the file layout: 30 header bytes hold a 16-bit
 * count for each of 15 kinds, and every definition after them starts with a 4-byte kind code, low
 * byte first. The later tests build the scene themselves or cap the pool, to reach errors that the
 * table does not cover.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "script_fixture.h"

namespace pebbrin::testing {
namespace {

using datakit::PreschoolScriptWriter;
namespace kind = datakit::script_kind;

// A well-formed object with one hot spot rectangle, inside the limit of 3. Cases change a copy or
// the bytes around it, so the damage under test is the only reason to fail.
datakit::ScriptObject ball() {
  datakit::ScriptObject o;
  o.name = "ball";
  o.asset = "BALL.ANI";
  o.hotspot = {{{10, 10, 20, 20}}, 10, 10};
  return o;
}

// The name is a parameter so that two environments in one script differ; the second is then
// refused for being a second one, not for a repeated name.
datakit::ScriptEnvironment env(const std::string& name = "env") {
  datakit::ScriptEnvironment e;
  e.name = name;
  e.backgrounds = {"BACK1.BMP"};
  return e;
}

struct MalformedCase {
  // Also becomes the test's name once other characters are turned into underscores, so two cases
  // must still differ after that.
  const char* what;
  // Leaves the damaged script in the writer. Order matters inside it: add() updates the header
  // counts, so a false count has to be set after the definitions are added.
  std::function<void(PreschoolScriptWriter&)> build;
  // The complete text, not a part of it; may hold the {file} mark.
  std::string fatal_text;
};

// Must stay above the constants built by damaged(): strings at namespace scope in one source file
// are initialized in order of definition, and damaged() reads this one.
const std::string kDamaged = "Damaged compiled file IX.INP: ";

class MalformedScript : public ::testing::TestWithParam<MalformedCase> {};

// "{file}" in an expected text stands for the script file as a box names it.
std::string with_file(std::string text, const ScriptHarness& harness) {
  // The harness directory is known only at run time, and the message shows the path in its box
  // form, so the expected path goes through the same conversion. Only the first mark is replaced;
  // a text without one comes back unchanged.
  const std::string file = plat::box_text_from_host((harness.dir.path() / "IX.INP").string());
  if (const std::size_t at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, file);
  return text;
}

TEST_P(MalformedScript, EndsInItsFatalText) {
  ScriptHarness harness;
  PreschoolScriptWriter writer;
  GetParam().build(writer);
  EXPECT_EQ(harness.fatal_text(writer), with_file(GetParam().fatal_text, harness));
}

std::string damaged(const char* reason) {
  return kDamaged + reason;
}

// The reasons differ by where reading stops: within the 30 header bytes, within a definition that
// has begun, or between definitions while the header still promises more.
const std::string kShort = damaged("it is shorter than its header");
const std::string kInside = damaged("it ends inside a definition");
const std::string kEarly = damaged("it ends before the header's counts are reached");
// This one is about a single kind's count, the next about the sum of all counts. A file can break
// the first while it is still within the second.
const std::string kMore = damaged("it holds more definitions of a kind than its header counts");
const std::string kExtra = damaged("it holds more definitions than its header counts");
const std::string kHotSpot = damaged("a hot spot holds more than 3 rectangles");
const std::string kLabels = damaged("a field holds more than 3 labelled points");
const std::string kBadType = "Bad Definition type located, while loading .INP file\r\n\r\n";

// Cuts are sizes from the start of the file: 29 is one byte short of the header, 32 leaves two of
// the four bytes of the first kind code, and 60 falls among the object's fields.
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
                        // Kind 1 is a shelf. Its name claims 200 characters but a single one
                        // follows, so the length byte must be checked against the bytes left.
                        w.set_header_count(kind::kShelf, 1).append_raw({1, 0, 0, 0, 200, 'a'});
                      },
                      kInside},
        MalformedCase{"count too high",
                      [](PreschoolScriptWriter& w) { w.add(ball()).set_header_count(kind::kObject, 2); },
                      kEarly},
        MalformedCase{
            "count too low",
            [](PreschoolScriptWriter& w) {
              // The shelf keeps the header's total at 2 after the object count drops to 1. The
              // second ball is then still within the total but over its kind's count; without the
              // shelf the error would be the one in the next case.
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
                        // Kinds run from 0 to 14, so 15 is the first bad value. The total must be
                        // at least 1, or the loader would not expect a definition here.
                        w.set_header_count(kind::kObject, 1).append_raw({15, 0, 0, 0});
                      },
                      kBadType + "{file}: definition 1 of 1, at byte 30 (hex 1E), has the type 15; the types "
                                 "run from 0 to 14."},
        MalformedCase{"kind far out of range",
                      [](PreschoolScriptWriter& w) {
                        // All bits set reads as 4294967295. Were the code taken as signed it would
                        // be -1 and could slip under a check of the upper bound alone.
                        w.set_header_count(kind::kObject, 1).append_raw({0xFF, 0xFF, 0xFF, 0xFF});
                      },
                      kBadType + "{file}: definition 1 of 1, at byte 30 (hex 1E), has the type 4294967295; "
                                 "the types run from 0 to 14."},
        MalformedCase{"hot spot of 4 rectangles",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptObject o = ball();
                        // One more than the 3 rectangles allowed.
                        o.hotspot.rects.assign(4, {1, 1, 2, 2});
                        w.add(o);
                      },
                      kHotSpot},
        MalformedCase{"carry hot spot of 65535 rectangles",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptObject o = ball();
                        // The largest count 16 bits can hold, and in the other hot spot of an
                        // object: both must obey the same limit.
                        o.carry_hotspot.rects.assign(65535, {1, 1, 2, 2});
                        w.add(o);
                      },
                      kHotSpot},
        MalformedCase{"4 labelled points",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptHost h;
                        h.name = "host";
                        // One more than the 3 labelled points allowed.
                        h.labels.assign(4, {"PLACE", 1, 2});
                        w.add(h);
                      },
                      kLabels},
        MalformedCase{"second host",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptHost h;
                        h.name = "host";
                        w.add(h);
                        // Both hosts are whole and both are counted in the header, so neither a
                        // count nor a cut explains the refusal: a script may hold only one host.
                        // The same goes for the environment and the floor below.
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
                        // The table has no entries of its own; the 11 is only the count it
                        // declares, one above the limit of 10.
                        e.tables[2] = datakit::ScriptMoodTable{{}, std::nullopt, 11};
                        w.add(e);
                      },
                      damaged("a mood table holds more than 10 entries")},
        MalformedCase{"mood table capacity 11",
                      [](PreschoolScriptWriter& w) {
                        datakit::ScriptEquation q;
                        q.name = "eq";
                        // Here the capacity is 11 and the entry count is left to the writer, which
                        // shows that the limit also holds for the capacity.
                        q.tables.push_back({"1", datakit::ScriptMoodTable{{}, 11, std::nullopt}});
                        w.add(q);
                      },
                      damaged("a mood table holds more than 10 entries")},
        MalformedCase{"condition count beyond the file",
                      [](PreschoolScriptWriter& w) {
                        // Kind 9 with the name "c", then a count of 65535 and nothing more. The
                        // loader has to run out of bytes and report it, whatever the count says.
                        w.set_header_count(kind::kCondition, 1).append_raw({9, 0, 0, 0, 1, 'c', 0xFF, 0xFF});
                      },
                      kInside},
        MalformedCase{"set of 60000 commands",
                      [](PreschoolScriptWriter& w) {
                        // 0x60, 0xEA is 0xEA60, or 60000. In a set the command count stands before
                        // the name, unlike the condition above.
                        w.set_header_count(kind::kSet, 1).append_raw({4, 0, 0, 0, 0x60, 0xEA, 1, 's', 1, 0});
                      },
                      kInside},
        MalformedCase{
            "command of 65535 blocks",
            [](PreschoolScriptWriter& w) {
              // One command this time, whose block count is 65535 with a single byte after it.
              w.set_header_count(kind::kSet, 1).append_raw({4, 0, 0, 0, 1, 0, 1, 's', 1, 0, 0xFF, 0xFF, 0});
            },
            kInside},
        MalformedCase{
            "reference list longer than the file",
            [](PreschoolScriptWriter& w) {
              // Kind 8 with the name "g"; its first list claims 65535 references and three bytes
              // follow.
              w.set_header_count(kind::kGoal, 1).append_raw({8, 0, 0, 0, 1, 'g', 0xFF, 0xFF, 0, 0, 0});
            },
            kInside}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "kind 15" becomes kind_15.
      // The cast is needed because isalnum is undefined for a negative char.
      for (const char* c = info.param.what; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A definition of a type out of range, after others or first, in the start script or another one: the box
// keeps the title's words and names the file, which definition it is in order and the byte it starts at.
TEST(ScriptFile, ABadDefinitionTypeIsNamedWithItsFileAndPlace) {
  struct Case {
    const char* script;  // the script name as set
    const char* file;    // its compiled file
    int good_before;     // definitions read before the bad one
    std::uint8_t type;
  };
  // The cases cover a bad definition that comes first, one that follows good ones, and a script
  // name whose compiled file has another stem. The names also show that the file name is in
  // capitals with the extension INP.
  for (const Case& c : {Case{"ix.ini", "IX.INP", 0, 0x7F}, Case{"ix.ini", "IX.INP", 2, 15},
                        Case{"Garden.ini", "GARDEN.INP", 1, 0x7F}}) {
    SCOPED_TRACE(c.file + std::string(" after ") + std::to_string(c.good_before));
    ScriptHarness harness;
    PreschoolScriptWriter writer;
    for (int i = 0; i < c.good_before; ++i) writer.add(ball());
    // One more is counted than the file reaches: the bad one comes first.
    writer.set_header_count(kind::kObject, static_cast<std::uint16_t>(c.good_before + 2));
    // The bad definition starts where the good ones end, so the size before appending is its
    // offset: 30 when no ball comes before it.
    const std::size_t at = writer.bytes().size();
    writer.append_raw({c.type, 0, 0, 0});
    harness.dir.write(c.file, writer.bytes());
    harness.engine.globals->set_script_name(c.script);
    scene s(harness.engine, harness.media, harness.dir.path().string());
    EXPECT_THROW(s.load(), ProgramExit);
    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(harness.messages().size(), 1u);
    const std::string text = harness.messages()[0];
    const std::string file = plat::box_text_from_host((harness.dir.path() / c.file).string());
    const std::string ordinal = std::to_string(c.good_before + 1);
    const std::string total = std::to_string(c.good_before + 2);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the title.
    EXPECT_EQ(text.rfind(kBadType, 0), 0u) << text;
    // The space after the offset, like the semicolon after the type below, ends the number: 30
    // cannot match the start of 300.
    EXPECT_NE(text.find(file + ": definition " + ordinal + " of " + total + ", at byte " +
                        std::to_string(at) + " "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("has the type " + std::to_string(c.type) + ";"), std::string::npos) << text;
  }
}

TEST(ScriptFile, MissingFileShowsTheDiscMessageAndEnds) {
  ScriptHarness harness;
  // No such file is written to the harness directory, so loading fails before there are any bytes
  // to check.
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
  // The header alone takes 30 bytes, so a pool capped at 16 cannot hold any script.
  harness.engine.pool_set.default_pool().set_cap(16);
  EXPECT_EQ(harness.fatal_text(writer), "Not enuf memory to load the compiled file into memory");
  // With the cap lifted the same script loads in the same harness. This proves that the cap caused
  // the error and that the failed load left nothing behind that blocks the next one.
  harness.engine.pool_set.default_pool().set_cap(std::nullopt);
  EXPECT_EQ(harness.fatal_text(writer), "");
}

}  // namespace
}  // namespace pebbrin::testing
