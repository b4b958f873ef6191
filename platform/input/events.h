// The input queue: mouse, keys, characters, window state and the periodic timer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace plat {

enum class EventType : std::uint8_t {
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,  // `key` holds the key, `mods` the modifiers; auto-repeat gives further KeyDown events
  KeyUp,
  Char,             // `ch` holds a Windows-1252 character code
  Activate,         // the program's window gained the focus
  Deactivate,       // the program's window lost the focus
  Close,            // the person asked to close the window (or the run reached its end time)
  Timer,            // the periodic timer fired; coalesced, so at most one is ever pending
  ActivateRequest,  // another instance asked this one to come to the front
  MusicDone,        // the music service finished a track
  Expose,           // part of the window (`area`, in screen pixels) lost its pixels and must be shown again
};

// Bit masks for peek/take/flush by class.
enum EventClass : std::uint32_t {
  kMouseEvents = 1u << 0,   // MouseMove, MouseDown, MouseUp
  kKeyEvents = 1u << 1,     // KeyDown, KeyUp, Char
  kWindowEvents = 1u << 2,  // Activate, Deactivate, Close, ActivateRequest, Expose
  kTimerEvents = 1u << 3,   // Timer
  kMusicEvents = 1u << 4,   // MusicDone
  kAllEvents = 0xFFFFFFFFu,
};

EventClass class_of(EventType type);

enum class MouseButton : std::uint8_t { None, Left, Right, Middle };

// Modifier bits, as held at the time of the event.
enum Modifier : std::uint8_t { kShift = 1, kControl = 2, kAlt = 4 };

// Key codes: letters and digits are their upper-case ASCII codes, the rest have codes of their own.
enum class Key : std::uint16_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  // '0'..'9' = 48..57 and 'A'..'Z' = 65..90
  Insert = 0x100,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Other = 0x1FF,
};

// Mouse button bits as held now (Event::buttons).
enum ButtonBits : std::uint8_t { kLeftHeld = 1, kRightHeld = 2, kMiddleHeld = 4 };
// The ButtonBits bit of a button (0 for None).
std::uint8_t button_bit(MouseButton button);

struct Event {
  EventType type = EventType::MouseMove;
  std::uint32_t time_ms = 0;  // clock time at which the event arrived; for a key or typed text, when the
                              // key was pressed (a repeat keeps its key's press time)
  Point pos;                  // mouse position in logical screen pixels (may lie outside while captured)
  MouseButton button = MouseButton::None;  // MouseDown/MouseUp
  std::uint8_t buttons = 0;                // ButtonBits held after this event
  std::uint8_t mods = 0;                   // Modifier bits
  Key key = Key::None;                     // KeyDown/KeyUp
  std::uint8_t ch = 0;                     // Char
  Rect area;                               // Expose
  bool shutdown = false;  // Close: the system ends the program (SIGTERM, SIGINT); it closes without asking
};

// The double-click time of a system that sets none (Windows' own default, and SDL's).
inline constexpr std::uint32_t kDefaultDoubleClickMs = 500;

// The Close event a termination request becomes (see termination.h).
Event shutdown_event(std::uint32_t now_ms);

class Events {
 public:
  virtual ~Events() = default;
  // Takes the next event, if any, without waiting. An empty poll lets time pass on the headless clock.
  virtual std::optional<Event> poll() = 0;
  // Waits up to `timeout_ms` for an event (0xFFFFFFFF = no limit).
  virtual std::optional<Event> wait(std::uint32_t timeout_ms) = 0;
  // The first pending event of the given classes, left in the queue.
  virtual std::optional<Event> peek(std::uint32_t classes) = 0;
  // Removes and returns the first pending event of the given classes; other events keep their order.
  virtual std::optional<Event> take(std::uint32_t classes) = 0;
  // Drops every pending event of the given classes.
  virtual void flush(std::uint32_t classes) = 0;
  // Removes every pending event of the given classes and returns them in arrival order, for a reader that
  // drops them but wants to know what they were.
  virtual std::vector<Event> take_all(std::uint32_t classes);
  // Removes, in arrival order, the pending events of the given classes made before clock time `time`, up to
  // the first one made at or after it (which stays, with all behind it).
  virtual std::vector<Event> take_made_before(std::uint32_t classes, std::uint32_t time);
  // True while a Close event waits in the queue, also behind other events of its class (the window's own
  // events at its showing): a pause that reads no input ends on it and leaves it for the window.
  virtual bool close_pending() {
    const std::optional<Event> first = peek(kWindowEvents);
    return first && first->type == EventType::Close;
  }
  // Puts an event at the end of the queue (the program's own posted events).
  virtual void post(const Event& event) = 0;
  // Reads what the system holds into the queue now, without taking anything: a busy program calls it so
  // that input made meanwhile gets the time it was made, not that of the next read. Nothing where events
  // come with their own times.
  virtual void take_in() {}

  // Starts (period > 0) or stops (0) the periodic timer. A tick that finds one already pending is dropped.
  virtual void set_timer(std::uint32_t period_ms) = 0;

  // The mouse as it is now.
  virtual Point mouse_position() = 0;
  virtual std::uint8_t mouse_buttons() = 0;
  virtual std::uint8_t modifiers() = 0;

  // The longest time between two presses of a button that the system takes as one double click.
  virtual std::uint32_t double_click_ms() const { return kDefaultDoubleClickMs; }

  // True from the moment the system asked the program to end (see termination.h), also once its Close event
  // was taken: a wait that does not read the queue ends early then, and a start-up goes no further. A source
  // that never hears such a request answers false.
  virtual bool ending() const { return false; }
};

}  // namespace plat
