/*
 * Turns each SDL event into a Translation: no, one or several platform events in order, plus flags
 * for repainting, changed geometry and the fullscreen switch. The translator remembers held mouse
 * buttons, releases SDL did not see, pressed keys and the last key it swallowed, so events have to
 * be passed in the order SDL delivers them. Key and text times are moved from SDL's clock to the
 * platform's, and the other events carry the time of the call.
 */
#include "platform/sdl/event_translator.h"

#include <algorithm>
#include <optional>

#include "platform/clock.h"
#include "platform/input/window_keys.h"
#include "platform/screen/code_page.h"

namespace plat::sdl {
namespace {

MouseButton button_from_sdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      // The translator drops presses and releases of any other button.
      return MouseButton::None;
  }
}

// Keys that also type a control character, as they do on the system the programs were written for.
std::optional<std::uint8_t> control_char_of(Key key) {
  switch (key) {
    case Key::Backspace:
    case Key::Tab:
    case Key::Return:
    case Key::Escape:
      // The cast works because these Key values equal the character codes they type. A key added
      // here must keep to that.
      return static_cast<std::uint8_t>(key);
    default:
      return std::nullopt;
  }
}

// An event pushed without a scancode still names its key.
SDL_Scancode scancode_of(const SDL_Keysym& keysym) {
  return keysym.scancode != SDL_SCANCODE_UNKNOWN ? keysym.scancode : SDL_GetScancodeFromKey(keysym.sym);
}

Event plain_event(EventType type, std::uint32_t now_ms) {
  Event e;
  e.type = type;
  e.time_ms = now_ms;
  return e;
}

}  // namespace

// The ranges rely on letters, digits and F1 to F12 being consecutive in both SDL's codes and Key:
// SDLK_c gives 'A' + 2, which is 'C'. Keypad Enter becomes Return, so programs cannot tell the two
// apart.
Key key_from_sdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Other;
  }
}

std::uint8_t modifiers_from_sdl(Uint16 mod) {
  std::uint8_t bits = 0;
  // Each KMOD mask covers the left and the right key, so either one sets the bit.
  if (mod & KMOD_SHIFT) bits |= kShift;
  if (mod & KMOD_CTRL) bits |= kControl;
  if (mod & KMOD_ALT) bits |= kAlt;
  return bits;
}

std::uint8_t buttons_from_sdl(Uint32 mask) {
  std::uint8_t bits = 0;
  if (mask & SDL_BUTTON_LMASK) bits |= kLeftHeld;
  if (mask & SDL_BUTTON_RMASK) bits |= kRightHeld;
  if (mask & SDL_BUTTON_MMASK) bits |= kMiddleHeld;
  return bits;
}

// Gives the SDL time at which the key went down, also for its repeats. A press at 1000 with a
// repeat at 1500 yields 1000 both times, and a release at 1600 yields 1600 and forgets the key.
Uint32 EventTranslator::press_time(const SDL_KeyboardEvent& key, bool down) {
  const SDL_Scancode code = scancode_of(key.keysym);
  const auto held = std::ranges::find(pressed_, code, &std::pair<SDL_Scancode, Uint32>::first);
  if (!down) {
    if (held != pressed_.end()) pressed_.erase(held);
    return key.timestamp;
  }
  Uint32 pressed_at = key.timestamp;
  if (held == pressed_.end())
    pressed_.emplace_back(code, pressed_at);
  else if (key.repeat == 0)
    held->second = pressed_at;  // pressed again, its release not seen
  else
    pressed_at = held->second;
  // Kept for the text event that follows a press, so that translate can give the typed characters
  // the same time as their key.
  last_press_ = pressed_at;
  return pressed_at;
}

std::uint32_t EventTranslator::clock_time_of(Uint32 sdl_at, std::uint32_t now_ms, Uint32 sdl_now) {
  // One offset between the two clocks for the whole run, so that the events of one press get one time even
  // when they are read in different passes.
  if (!clock_offset_) clock_offset_ = now_ms - sdl_now;
  // Unsigned arithmetic, so a wrap of either clock does no harm. If the first call had now_ms 5000
  // and sdl_now 1200, the offset is 3800 and an event at 1150 gets 4950. A result later than
  // now_ms is cut back to now_ms.
  const std::uint32_t at = sdl_at + *clock_offset_;
  return time_reached(now_ms, at) ? at : now_ms;
}

// Records the change as well as building the event: held_buttons_ is updated first, so a MouseDown
// lists its own button as held and a MouseUp no longer does.
Event EventTranslator::mouse_event(EventType type, MouseButton button, Point pos, std::uint32_t now_ms,
                                   std::uint8_t mods) {
  if (type == EventType::MouseDown) held_buttons_ |= button_bit(button);
  if (type == EventType::MouseUp) held_buttons_ &= static_cast<std::uint8_t>(~button_bit(button));
  last_pos_ = pos;
  Event e;
  e.type = type;
  e.time_ms = now_ms;
  e.pos = pos;
  e.button = button;
  e.buttons = held_buttons_;
  e.mods = mods;
  return e;
}

// Makes up the releases that happened while the window could not see them. It compares the buttons
// believed held with what buttons_now_ reports, and does nothing when no such function is set.
void EventTranslator::release_buttons_let_go_unseen(std::uint32_t now_ms, std::uint8_t mods,
                                                    Translation& out) {
  if (!buttons_now_) return;
  // Taken once before the loop, because mouse_event changes held_buttons_. With left and right
  // believed held and only right reported, left gets a MouseUp at the last known position.
  const auto lost = static_cast<std::uint8_t>(held_buttons_ & ~buttons_now_());
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    if ((lost & button_bit(button)) == 0) continue;
    out.events.push_back(mouse_event(EventType::MouseUp, button, last_pos_, now_ms, mods));
    unseen_releases_ |= button_bit(button);
  }
}

// Gives the buttons to report with a move, correcting SDL's state for releases it missed. If SDL
// says left and right, left was released unseen and the pointer does not show it down, only right
// is returned.
std::uint8_t EventTranslator::motion_buttons(Uint32 state, Point pos, std::uint32_t now_ms, std::uint8_t mods,
                                             Translation& out) {
  std::uint8_t reported = buttons_from_sdl(state);
  unseen_releases_ &= reported;  // SDL has seen those go up since
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    const std::uint8_t bit = button_bit(button);
    if ((unseen_releases_ & bit) == 0) continue;
    // SDL still counts the button held from before it was let go; only the pointer tells a new press.
    if (buttons_now_ && (buttons_now_() & bit) != 0) {
      unseen_releases_ &= static_cast<std::uint8_t>(~bit);
      // The press goes out ahead of the move, which translate appends after this returns.
      out.events.push_back(mouse_event(EventType::MouseDown, button, pos, now_ms, mods));
    } else {
      reported &= static_cast<std::uint8_t>(~bit);
    }
  }
  return reported;
}

Translation EventTranslator::translate(const SDL_Event& sdl, std::uint32_t now_ms, Uint32 sdl_now,
                                       Uint16 mods_now) {
  Translation out;
  Event e;
  e.time_ms = now_ms;
  // The modifiers at the time of the call. Key events replace them below with those stored in the
  // event itself.
  e.mods = modifiers_from_sdl(mods_now);
  switch (sdl.type) {
    case SDL_MOUSEMOTION: {
      // SDL's renderer has already turned window pixels into logical ones.
      const Point pos{sdl.motion.x, sdl.motion.y};
      held_buttons_ = motion_buttons(sdl.motion.state, pos, now_ms, e.mods, out);
      last_pos_ = pos;
      e.type = EventType::MouseMove;
      e.pos = pos;
      e.buttons = held_buttons_;
      out.events.push_back(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const MouseButton button = button_from_sdl(sdl.button.button);
      if (button == MouseButton::None) break;
      const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
      const Point pos{sdl.button.x, sdl.button.y};
      const std::uint8_t bit = button_bit(button);
      // SDL now reports this button itself, so its state can be followed again and the mark is
      // cleared.
      if ((unseen_releases_ & bit) != 0) {
        unseen_releases_ &= static_cast<std::uint8_t>(~bit);
        // A release whose press SDL took for nothing: the click is made whole.
        if (!down && (held_buttons_ & bit) == 0)
          out.events.push_back(mouse_event(EventType::MouseDown, button, pos, now_ms, e.mods));
      }
      out.events.push_back(
          mouse_event(down ? EventType::MouseDown : EventType::MouseUp, button, pos, now_ms, e.mods));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = sdl.type == SDL_KEYDOWN;
      e.time_ms = clock_time_of(press_time(sdl.key, down), now_ms, sdl_now);
      e.key = key_from_sdl(sdl.key.keysym.sym);
      e.mods = modifiers_from_sdl(sdl.key.keysym.mod);
      e.buttons = held_buttons_;
      // Only presses are checked for window keys. A held one closes or toggles once, since its
      // repeats are swallowed without effect.
      if (const WindowKey taken = down ? window_key(e.key, e.mods) : WindowKey::None;
          taken != WindowKey::None) {
        if (taken == WindowKey::Close && !sdl.key.repeat)
          out.events.push_back(plain_event(EventType::Close, now_ms));
        if (taken == WindowKey::ToggleFullscreen) out.toggle_fullscreen = !sdl.key.repeat;
        // Remembered so that the release is dropped too. Otherwise the program would get a KeyUp
        // for a key whose KeyDown it never saw.
        swallowed_key_ = sdl.key.keysym.sym;
        break;
      }
      if (!down && sdl.key.keysym.sym == swallowed_key_) {
        swallowed_key_ = SDLK_UNKNOWN;
        break;
      }
      e.type = down ? EventType::KeyDown : EventType::KeyUp;
      out.events.push_back(e);
      const auto ch = control_char_of(e.key);
      // The Char follows its KeyDown and comes again with each repeat. Control or Alt suppresses
      // it, Shift does not.
      if (down && ch && !(e.mods & (kControl | kAlt))) {
        Event typed = e;
        typed.type = EventType::Char;
        typed.key = Key::None;
        typed.ch = *ch;
        out.events.push_back(typed);
      }
      break;
    }
    case SDL_TEXTINPUT:
      e.type = EventType::Char;
      // Uses the text's own timestamp only when no key press has been seen yet.
      e.time_ms = clock_time_of(last_press_.value_or(sdl.text.timestamp), now_ms, sdl_now);
      e.buttons = held_buttons_;
      // A Latin letter the code page lacks is typed as its plain letter (Ł as L), as the titles' names
      // and texts hold the code page's letters.
      for (const char c : typed_text_to_cp1252(sdl.text.text)) {
        e.ch = static_cast<std::uint8_t>(c);
        out.events.push_back(e);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Activate goes first, so the program is active again before it gets the made-up
          // releases.
          out.events.push_back(plain_event(EventType::Activate, now_ms));
          release_buttons_let_go_unseen(now_ms, e.mods, out);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.events.push_back(plain_event(EventType::Deactivate, now_ms));
          break;
        case SDL_WINDOWEVENT_CLOSE:
          out.events.push_back(plain_event(EventType::Close, now_ms));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          out.repaint = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
          out.repaint = true;
          out.geometry_changed = true;
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      // A quit request becomes the same Close event as closing the window, so programs have one
      // case to handle.
      out.events.push_back(plain_event(EventType::Close, now_ms));
      break;
    default:
      break;
  }
  return out;
}

}  // namespace plat::sdl
