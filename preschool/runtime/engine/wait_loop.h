// The wait loop: a play request blocks here until what it started has ended. Each pass ticks the display and
// takes at most one timer, one mouse and one key message, dispatching none of them: a button press may
// interrupt the plays, Alt+F4 interrupts and asks to quit, a key press goes to the developer hot keys when
// they are on, everything else is dropped.
#pragma once

#include <cstdint>

#include "platform/input/events.h"

namespace pebbrin {

class Media;

// The low byte of the Windows virtual-key code the developer hot keys know a key by (0 for none).
std::uint8_t virtual_key_code(plat::Key key);

void wait_til_done(Media& media);
// True while an awaited animation, a busy sprite or an awaited sound still plays.
bool plays_running(Media& media);
// Stops what plays after an interrupting click or Alt+F4.
void interrupt_plays(Media& media);
// One pass of the loop (what wait_til_done repeats).
void wait_pass(Media& media);

}  // namespace pebbrin
