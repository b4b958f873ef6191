/*
 * Decides whether a click cuts short a wait for plays; an open interrupt section answers true even
 * with option A off, and only it leaves a mark.
 */
#include "preschool/core/play/script_state.h"

#include "preschool/core/engine.h"
#include "preschool/core/variables.h"

namespace pebbrin {

bool interrupt_by_click(Engine& engine) {
  script_state& state = engine.script;
  if (!engine.options.on('A') && !state.interrupt_section) return false;
  if (state.interrupt_section) {
    state.interrupted = true;
    if (engine.globals != nullptr) engine.globals->variables.set_value("G_interruptFlag", "TRUE");
  }
  return true;
}

}  // namespace pebbrin
