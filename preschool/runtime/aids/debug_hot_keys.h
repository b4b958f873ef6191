// The developer hot keys (option C): a table of 98 characters, Escape to '|', each driving one engine
// operation or switch, for trying the host's moves, the display and the streams by hand. The main window's
// character handler and the wait loop hand keys here.
#pragma once

#include <cstdint>

namespace pebbrin {

class Media;

// The first and the last character of the table.
inline constexpr int kFirstHotKey = 27, kLastHotKey = '|';

// Acts on the character; letters of either case act alike and characters outside the table do nothing.
void debug_hot_keys(Media& media, int character);

}  // namespace pebbrin
