// SDL falls back to a driver that draws into memory (offscreen, dummy) when no display answers: a window
// there is seen by nobody. Such a driver counts as a display only when the user named it.
#pragma once

#include <string_view>

namespace plat::sdl {

// True when `driver` shows nothing on a screen.
bool is_off_screen_driver(std::string_view driver);

// True when `driver` is off-screen and `requested` (SDL_VIDEODRIVER: a name or a comma-separated list, any
// case; may be null) does not name it.
bool off_screen_driver_not_asked_for(std::string_view driver, const char* requested);

}  // namespace plat::sdl
