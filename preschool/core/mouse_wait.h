// Waiting for the person to move the mouse (after reports meant to be read).
#pragma once

namespace pebbrin {

class Engine;

// Waits 200 ms, then until the pointer moves. Nothing is taken from the event queue; a pending close request
// ends the wait too, so that a run that is being ended never waits for a hand on the mouse.
void wait_for_mouse_move(Engine& engine);

}  // namespace pebbrin
