// The keys that act as commands rather than characters, and the command ids scenes and focusable objects
// receive.
#pragma once

#include <cstdint>

#include "platform/input/events.h"

enum MMKeyCommand : int {
  kMMKeyBackspace = 1000,
  kMMKeyDelete = 1001,
  kMMKeyInsert = 1002,
  kMMKeyPageUp = 1003,
  kMMKeyPageDown = 1004,
  kMMKeyHome = 1005,
  kMMKeyEnd = 1006,
  kMMKeyLeft = 1007,
  kMMKeyRight = 1008,
  kMMKeyUp = 1009,
  kMMKeyDown = 1010,
  kMMKeyReturn = 1011,  // 1012 was bound to Return as well and never reached
  kMMKeyEscape = 1013,
  kMMKeyTab = 1014,
  kMMKeyShiftTab = 1015,
};

// The command id of a key pressed with these modifiers, or 0 when the key is no command. Only Tab takes a
// modifier (Shift); any other modifier makes the key an ordinary one.
int MMKeyCommandFor(plat::Key key, std::uint8_t mods);

// The character a command key would also have typed (Backspace, Tab, Return, Escape), or 0.
std::uint8_t MMKeyCommandCharacter(plat::Key key);
