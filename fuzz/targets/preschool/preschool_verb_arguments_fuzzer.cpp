// The preschool title's verbs on any argument text: the first byte chooses the verb, the rest is its argument
// block, performed in a small loaded scene. A run either ends normally or in the program's fatal error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datakit/preschool_script_writer.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets/preschool/quiet_media.h"
#include "platform/headless/headless_platform.h"
#include "preschool/core/script/command.h"
#include "preschool/core/script/compfile.h"
#include "preschool/core/engine.h"
#include "preschool/core/media_interface.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/variables.h"
#include "preschool/core/verbs/interpreter.h"

namespace {

// Builds the scene's bytes in memory with the script writer. The short names (env, ball, s, c, g)
// let an argument block reach entries that exist.
std::vector<std::uint8_t> small_scene() {
  datakit::PreschoolScriptWriter w;
  datakit::ScriptEnvironment env;
  env.name = "env";
  env.backgrounds = {"BACK.BMP"};
  w.add(env);
  datakit::ScriptObject ball;
  ball.name = "ball";
  ball.hotspot = {{{10, 10, 20, 20}}, 10, 10};
  w.add(ball);
  w.add(datakit::ScriptSet{"s", {datakit::ScriptCommand{33, {"x 1"}}}});
  w.add(datakit::ScriptConditionDef{
      "c", {datakit::ScriptConditionItem{"<x>", "9", 17, 1, 0, 0}}, {"s"}, {}, {}});
  datakit::ScriptGoal g;
  g.name = "g";
  w.add(g);
  return w.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string error;
  const auto platform = plat::headless::HeadlessPlatform::create(plat::headless::HeadlessConfig{}, error);
  FUZZ_CHECK(platform != nullptr);
  pebbrin::Engine engine(*platform);
  engine.globals = std::make_unique<pebbrin::global_data>();
  // One variable and a list with one entry are set from the start, so that arguments naming N or L
  // meet existing values.
  engine.globals->variables.set_value("N", "3");
  engine.globals->lists.get_or_create("L").add(std::nullopt, "a");
  fuzzing::QuietMedia media(false);
  // Folds any byte into 0 to 88: 88 stays 88, 89 becomes 0 and 255 becomes 77.
  const std::uint16_t verb = data[0] % 89;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    pebbrin::scene scene(engine, media, "");
    pebbrin::compfile file(engine, "FUZZ.INP", small_scene());
    scene.load_from(file);
    // c_str() ends the argument at its first NUL, so input after one never reaches the verb; a
    // one-byte input gives an empty argument.
    pebbrin::command cmd(scene, verb, text.c_str());
    pebbrin::perform_verb(scene, cmd);
    // Reached only when the verb returns normally; every level of command nesting it entered must
    // have been left again.
    FUZZ_CHECK(scene.run_state().command_depth == 0);
  } catch (const pebbrin::ProgramExit& exit) {
    // Loading the scene is inside the try too, so an exit raised there also lands here.
    FUZZ_CHECK(exit.code == 1);
  }
  return 0;
}
