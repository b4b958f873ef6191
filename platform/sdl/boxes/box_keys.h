// Which key presses a box takes: only those made for it. A key pressed before the box was shown (a tap still
// queued from a time when nothing read input) is not, nor is any press or repeat of a key held down since
// then. SDL forgets the keys held when the window with the keyboard focus closes, and the next auto-repeat of
// a key still held then comes as a fresh press; so a key stays held until its release reaches the box, or
// until it went longer without a repeat than a held key does (it was let go unseen, and pressed anew).
#pragma once

#include <SDL.h>

#include <vector>

namespace plat::sdl {

// A key down, with the last time SDL reported it down (its press or its latest repeat).
struct HeldKey {
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  Uint32 down_ms = 0;
};

class BoxKeys {
 public:
  // Longer than the wait before a held key's first repeat on any usual keyboard setting.
  static constexpr Uint32 kRepeatGapMs = 1500;

  // `shown_ms`: SDL's tick count once the box was on the screen and SDL had read the input waiting then;
  // `window_id`: the window that gets the box's keys (a release there ends a hold); `held`: the keys down
  // when the box came.
  BoxKeys(Uint32 shown_ms, Uint32 window_id, const std::vector<HeldKey>& held);

  // Whether the box may act on the event: false for a key or typed text not meant for it, true for any other
  // event. Every event the box reads goes through here, so that the keys held are followed.
  bool takes(const SDL_Event& event);

  // Whether a key pressed on the box is still down as far as the box saw.
  bool awaits_release() const { return !pressed_.empty(); }

  // The keys down when the box ended, as far as it saw: held since before it, or pressed on it, not let go.
  std::vector<HeldKey> still_held() const;

 private:
  bool take_press(const SDL_KeyboardEvent& key);
  bool after_shown(Uint32 ms) const;

  Uint32 shown_ms_;
  Uint32 window_id_;
  std::vector<HeldKey> held_;     // down since before the box: not for it
  std::vector<HeldKey> pressed_;  // pressed on the box: its repeats are for the box too
  bool text_taken_ = true;        // typed text goes with the key press before it
};

// The keys SDL has down now, as pressed at `now_ms`.
std::vector<HeldKey> keys_down(Uint32 now_ms);

}  // namespace plat::sdl
