#include "preschool/core/verbs/interpreter.h"

#include "preschool/core/script/command.h"
#include "preschool/core/engine.h"
#include "preschool/core/messages.h"
#include "preschool/core/script/script_scene.h"
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin {

namespace {

// Sets that perform themselves (directly or round a circle) would nest until the stack runs out; a run this
// deep stops instead, as a verb answering 1 stops it.
constexpr std::uint16_t kDeepestNesting = 400;

bool skipped_when_interrupted(std::uint16_t verb) {
  return verb == kVerbPlay || verb == kVerbHostPlay || verb == kVerbPlaySound;
}

}  // namespace

std::uint16_t perform_verb(scene& current, command& cmd) {
  Engine& engine = current.engine();
  std::uint16_t& depth = current.run_state().command_depth;
  if (depth >= kDeepestNesting) {
    trace(1, "Commands nest too deeply; the run stops");
    return 1;
  }
  ++depth;
  std::uint16_t verb = 0;
  CMD_INFO* block = nullptr;
  cmd.choose_argument(engine.random, verb, block);
  if ((skipped_when_interrupted(verb) && engine.script.interrupted) || engine.window.quit_requested) {
    --depth;
    return 0;
  }
  std::uint16_t result = 0;
  const verb_handler handler = current.verbs != nullptr ? current.verbs->handler(verb) : nullptr;
  if (handler != nullptr && block != nullptr) {
    verb_call call{current, verb, block->text};
    result = handler(call);
  }
  current.wait_for_plays();
  --depth;
  return result;
}

}  // namespace pebbrin
