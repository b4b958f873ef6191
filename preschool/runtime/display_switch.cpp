#include "preschool/runtime/display_switch.h"

#include "preschool/runtime/program.h"

namespace pebbrin {

bool switch_display(Program& program) {
  if (!program.display_switch_allowed || program.engine.options.on('N') || program.display_switched)
    return false;
  plat::Display& display = program.engine.platform.display();
  const plat::DisplayCaps caps = display.caps();
  if (caps.screen_width == 640 && caps.screen_height == 480) return false;
  // Full screen with a 640x480 logical screen: the title's picture fills the screen.
  display.set_fullscreen(true);
  program.display_switched = true;
  return true;
}

void restore_display(Program& program) {
  if (!program.display_switched) return;
  program.engine.platform.display().set_fullscreen(false);
  program.display_switched = false;
}

}  // namespace pebbrin
