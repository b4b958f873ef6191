// Turns SDL events into the program's events: mouse in logical screen pixels, keys with modifiers, typed text
// as Windows-1252 characters, focus changes and close requests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input/events.h"

namespace plat::sdl {

// The key code for an SDL key; Key::Other for keys the programs have no code for.
Key key_from_sdl(SDL_Keycode key);
// Modifier bits from SDL's modifier state.
std::uint8_t modifiers_from_sdl(Uint16 mod);
// Button bits from SDL's button mask.
std::uint8_t buttons_from_sdl(Uint32 mask);

struct Translation {
  std::vector<Event> events;
  bool toggle_fullscreen = false;  // Alt+Enter
  bool repaint = false;            // the window needs its picture again
  bool geometry_changed = false;   // the window's size or mode changed
};

// Key and typed-text events carry the time the key was pressed, on the program's clock, however late they
// are read: a repeat has its key's press time, and text the press time of the key typed last.
class EventTranslator {
 public:
  // `now_ms` is the program's clock and `sdl_now` SDL's tick count at the same moment; `mods_now` is SDL's
  // modifier state for events that carry none (mouse, text).
  Translation translate(const SDL_Event& event, std::uint32_t now_ms, Uint32 sdl_now, Uint16 mods_now);

 private:
  // SDL's time stamp `sdl_at` on the program's clock; a stamp ahead of it is now.
  std::uint32_t clock_time_of(Uint32 sdl_at, std::uint32_t now_ms, Uint32 sdl_now);
  // SDL's time stamp of the press of a key going down (of its first repeat seen, for one held from before),
  // or of its release.
  Uint32 press_time(const SDL_KeyboardEvent& key, bool down);

  std::uint8_t held_buttons_ = 0;
  std::vector<std::pair<SDL_Scancode, Uint32>> pressed_;  // keys down, with their press time stamps
  std::optional<Uint32> last_press_;                      // of the key pressed last, for its text
  std::optional<std::uint32_t> clock_offset_;             // the program's clock minus SDL's tick count
  SDL_Keycode swallowed_key_ = SDLK_UNKNOWN;              // its release is swallowed too
};

}  // namespace plat::sdl
