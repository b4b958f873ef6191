// Seeds for the preschool title's compiled scene scripts, from the datakit script writer: a scene with every
// kind of definition, smaller ones, and damaged copies.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/preschool_script_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzz_seeds {

namespace {

using datakit::PreschoolScriptWriter;

// Builds compiled scene scripts for the script reader. Small helpers make command sets and mood
// tables, full_scene combines them into one large script whose definitions refer to each other by
// name, and writer_seed turns a writer into named bytes. The public function cuts the full scene
// short, then adds tiny scripts, scenes with false counts or extra bytes, and single definitions
// with overfilled lists.
datakit::ScriptSet command_set(const std::string& name, const std::string& text) {
  return {name, {datakit::ScriptCommand{1, {text}}}};
}

// The other fields of the table keep their defaults; code that needs to set them builds the table
// by hand, as tables[4] of event1 does.
datakit::ScriptMoodTable mood_table(std::vector<std::pair<std::uint16_t, datakit::ScriptSet>> entries) {
  datakit::ScriptMoodTable table;
  table.entries = std::move(entries);
  return table;
}

PreschoolScriptWriter full_scene() {
  PreschoolScriptWriter w;
  datakit::ScriptObject ball;
  ball.name = "ball";
  ball.asset = "BALL.ANI";
  ball.carry_icon = "BALLC.ANI";
  ball.hotspot = {{{100, 100, 140, 140}, {0, 0, 5, 5}}, 100, 100};
  // Names are plain strings and may point forward: the set dropBall is added only after the
  // objects and the host that use it. NoSuchSet and AlsoMissing are not added in this scene at
  // all, so the reader also meets names that lead nowhere.
  ball.dropset = {"dropBall"};
  ball.getset = {"NoSuchSet"};
  ball.timeout = {"<G_timeoutSet>"};
  ball.entrance_anim = "IN.ANI";
  ball.exit_anim = "OUT.ANI";
  ball.priority = 2;
  w.add(ball);
  datakit::ScriptObject box;
  box.name = "box";
  box.flags = datakit::kScriptVisible;
  box.dropset = {"AlsoMissing"};
  w.add(box);
  w.add(datakit::ScriptShelf{"shelf1", {50, 300, 0}, 200, {"dropBall"}, {}, 1});
  w.add(datakit::ScriptFloor{"floor", 400, {"dropBall"}, {}});
  datakit::ScriptHost host;
  host.name = "host";
  host.hotspot = {{{0, 0, 50, 100}}, 0, 0};
  host.timeout = {"hostTimeout"};
  host.labels = {{"DOOR", 10, 20}, {"WINDOWSILL", 30, 40}};
  host.point_left = "PL.ANI";
  w.add(host);
  w.add(command_set("dropBall", "drop ball"));
  w.add(command_set("hostTimeout", "host timeout"));
  // The first command carries two text blocks and the second, of kind 7, carries none, so both
  // list lengths differ from the single block that command_set makes.
  w.add(datakit::ScriptSet{"startSet", {{1, {"start", "second block"}}, {7, {}}}});
  w.add_intro("intro", {"startSet"});
  w.add(datakit::ScriptConditionDef{"cond1",
                                    {datakit::ScriptConditionItem{"ball", "shelf1", 0, 0, 0, 1},
                                     datakit::ScriptConditionItem{"<G_count>", "3", 2, 1, 1, 0}},
                                    {"startSet"},
                                    {},
                                    {}});
  w.add(datakit::ScriptRegion{"region1", {0, 0, 0}, 100, 100, {"dropBall"}, {}});
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"BACK1.BMP", "BACK2.BMP"};
  env.timeout = {"startSet"};
  w.add(env);
  // The goal on the next line refers to og1 by name, so the two must be renamed together.
  w.add(datakit::ScriptObjectGoal{"og1", "ball", {"dropBall"}, {}, {}});
  w.add(datakit::ScriptGoal{"goal1", {{"og1"}}, {"startSet"}, {}, "group", {}, {}, {}});
  w.add(datakit::ScriptRblock{
      "rb1", {"region1"}, "B.ANI", "A.ANI", {"F1.ANI", "F2.ANI"}, {1, 2, 3}, "S.WAV", "ball"});
  w.add(datakit::ScriptAmbient{"amb1", "AMB.ANI", {"ball"}, 1, 1, 2, 30});
  datakit::ScriptEvent event;
  event.name = "event1";
  event.before = {"startSet"};
  // Only tables 0 and 4 get entries; the others stay as the event type sets them. The keys 1 and 3
  // leave a gap at 2.
  event.tables[0] = mood_table({{1, command_set("e1", "first")}, {3, command_set("e3", "third")}});
  event.tables[4] = datakit::ScriptMoodTable{{{2, command_set("e2", "happy")}}, 4, std::nullopt};
  w.add(event);
  // The equation has a default table for the value 0 and one more table for 5, each with a single
  // set, so a reader has to handle both the fallback and a listed value.
  datakit::ScriptEquation equation;
  equation.name = "eq1";
  equation.variable = "<G_count>";
  equation.default_table = datakit::ScriptValueTable{"0", mood_table({{1, command_set("d1", "default")}})};
  equation.tables = {datakit::ScriptValueTable{"5", mood_table({{1, command_set("v5", "five")}})}};
  w.add(equation);
  return w;
}

// The bytes are taken at once, so the writer may be a temporary at the end of a call chain, as in
// most calls below.
Seed writer_seed(std::string name, const PreschoolScriptWriter& writer) {
  return {std::move(name), writer.bytes()};
}

}  // namespace

Seeds preschool_compiled_script_seeds() {
  Seeds seeds{writer_seed("full.inp", full_scene())};
  add_truncations(seeds, seeds[0]);

  PreschoolScriptWriter empty;
  seeds.push_back(writer_seed("empty.inp", empty));
  PreschoolScriptWriter only_set;
  only_set.add(command_set("s", "x"));
  seeds.push_back(writer_seed("only_set.inp", only_set));

  // Every damaged copy calls full_scene again, because the change is made in the writer itself.
  // Here the header claims 9 objects where the scene adds two, ball and box.
  seeds.push_back(
      writer_seed("counts_too_high.inp", full_scene().set_header_count(datakit::script_kind::kObject, 9)));
  // The opposite case: the header claims one set, while three are added by name, dropBall,
  // hostTimeout and startSet.
  seeds.push_back(
      writer_seed("counts_too_low.inp", full_scene().set_header_count(datakit::script_kind::kSet, 1)));
  seeds.push_back(writer_seed("extra_bytes.inp", full_scene().append_raw({0x63, 0, 0, 0, 1, 2, 3})));
  // The header promises one object, but the only bytes after it are these raw ones, which begin
  // with 0x2A.
  seeds.push_back(writer_seed("bad_kind.inp", PreschoolScriptWriter()
                                                  .set_header_count(datakit::script_kind::kObject, 1)
                                                  .append_raw({0x2A, 0, 0, 0, 4, 'n', 'a', 'm', 'e'})));
  datakit::ScriptObject crowded;
  crowded.name = "crowded";
  // Five rectangles, where the objects and the host in full_scene have two at most.
  crowded.hotspot.rects.assign(5, {1, 2, 3, 4});
  seeds.push_back(writer_seed("four_rects.inp", PreschoolScriptWriter().add(crowded)));
  datakit::ScriptHost talkative;
  talkative.name = "host";
  talkative.labels.assign(5, {"L", 1, 1});
  seeds.push_back(writer_seed("many_labels.inp", PreschoolScriptWriter().add(talkative)));
  datakit::ScriptEvent overfull;
  overfull.name = "overfull";
  // The last field is 40 although the table has two entries; in full_scene it is left empty for
  // tables[4].
  overfull.tables[1] =
      datakit::ScriptMoodTable{{{1, command_set("a", "a")}, {2, command_set("b", "b")}}, 1, 40};
  seeds.push_back(writer_seed("table_count.inp", PreschoolScriptWriter().add(overfull)));
  seeds.push_back(writer_seed("short_header.inp", PreschoolScriptWriter().cut_to(7)));
  return seeds;
}

}  // namespace fuzz_seeds
