// The switch of the screen to 640x480 while the main window exists, and back.
#pragma once

namespace pebbrin {

class Program;

// Switches to 640x480 (full screen) unless switching is not allowed, option N is on, a switch is in force, or
// the screen already has that size. True when a switch was made.
bool switch_display(Program& program);
// Undoes a switch in force.
void restore_display(Program& program);

}  // namespace pebbrin
