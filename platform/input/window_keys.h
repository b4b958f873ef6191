// Keys the window system keeps for itself, the same on every backend so that a scripted run reaches the paths
// a person does: Alt+F4 asks to close the window, Alt+Enter switches between a window and the full screen.
// Neither reaches the program as a key (nor does its release).
#pragma once

#include <cstdint>

#include "platform/input/events.h"

namespace plat {

enum class WindowKey : std::uint8_t { None, Close, ToggleFullscreen };

// What a key press with these modifiers does to the window; None when it is the program's key.
WindowKey window_key(Key key, std::uint8_t mods);

}  // namespace plat
