// Turns SDL events into the program's events: mouse in logical screen pixels, keys with modifiers, typed text
// as Windows-1252 characters, focus changes and close requests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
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
  // Where to ask which buttons are held right now, beyond SDL's own record (the window system's pointer). A
  // button let go while the window was hidden never reaches SDL, which goes on counting it held and takes the
  // button's next press for nothing; the window's return makes good the release, and that press is made good
  // from what follows it. Without a source SDL's record stands.
  void set_buttons_now(std::function<std::uint8_t()> buttons_now) { buttons_now_ = std::move(buttons_now); }

 private:
  // SDL's time stamp `sdl_at` on the program's clock; a stamp ahead of it is now.
  std::uint32_t clock_time_of(Uint32 sdl_at, std::uint32_t now_ms, Uint32 sdl_now);
  // SDL's time stamp of the press of a key going down (of its first repeat seen, for one held from before),
  // or of its release.
  Uint32 press_time(const SDL_KeyboardEvent& key, bool down);

  // A mouse event of `type` for `button` at `pos`; the held buttons follow it.
  Event mouse_event(EventType type, MouseButton button, Point pos, std::uint32_t now_ms, std::uint8_t mods);
  // The releases SDL never saw, of the buttons held that are no longer down, when the window comes back.
  void release_buttons_let_go_unseen(std::uint32_t now_ms, std::uint8_t mods, Translation& out);
  // SDL's record of the buttons on a motion, with the presses SDL took for nothing made good.
  std::uint8_t motion_buttons(Uint32 state, Point pos, std::uint32_t now_ms, std::uint8_t mods,
                              Translation& out);

  std::uint8_t held_buttons_ = 0;
  Point last_pos_;
  // Buttons SDL counts held that were let go where it could not see.
  std::uint8_t unseen_releases_ = 0;
  std::function<std::uint8_t()> buttons_now_;
  std::vector<std::pair<SDL_Scancode, Uint32>> pressed_;  // keys down, with their press time stamps
  std::optional<Uint32> last_press_;                      // of the key pressed last, for its text
  std::optional<std::uint32_t> clock_offset_;             // the program's clock minus SDL's tick count
  SDL_Keycode swallowed_key_ = SDLK_UNKNOWN;              // its release is swallowed too
};

}  // namespace plat::sdl
