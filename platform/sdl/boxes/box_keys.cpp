#include "platform/sdl/boxes/box_keys.h"

#include <algorithm>

namespace plat::sdl {
namespace {

HeldKey* find(std::vector<HeldKey>& keys, SDL_Scancode key) {
  const auto it = std::find_if(keys.begin(), keys.end(), [&](const HeldKey& k) { return k.key == key; });
  return it == keys.end() ? nullptr : &*it;
}

void forget(std::vector<HeldKey>& keys, SDL_Scancode key) {
  std::erase_if(keys, [&](const HeldKey& k) { return k.key == key; });
}

// An event pushed without a scancode still names its key.
SDL_Scancode scancode_of(const SDL_Keysym& keysym) {
  return keysym.scancode != SDL_SCANCODE_UNKNOWN ? keysym.scancode : SDL_GetScancodeFromKey(keysym.sym);
}

}  // namespace

BoxKeys::BoxKeys(Uint32 shown_ms, Uint32 window_id, const std::vector<HeldKey>& held)
    : shown_ms_(shown_ms), window_id_(window_id) {
  for (const HeldKey& key : held) {
    HeldKey* known = find(held_, key.key);
    if (known == nullptr) {
      held_.push_back(key);
    } else if (SDL_TICKS_PASSED(key.down_ms, known->down_ms)) {
      known->down_ms = key.down_ms;
    }
  }
}

bool BoxKeys::after_shown(Uint32 ms) const {
  return static_cast<Sint32>(ms - shown_ms_) > 0;
}

bool BoxKeys::takes(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      text_taken_ = take_press(event.key);
      return text_taken_;
    case SDL_KEYUP:
      // A window that loses the focus reports its keys released without their being let go: only a release on
      // the box's own window ends a hold.
      if (event.key.windowID == window_id_) {
        forget(held_, scancode_of(event.key.keysym));
        forget(pressed_, scancode_of(event.key.keysym));
      }
      return false;
    case SDL_TEXTINPUT:
      return text_taken_ && after_shown(event.text.timestamp);
    default:
      return true;
  }
}

bool BoxKeys::take_press(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = scancode_of(key.keysym);
  const Uint32 at = key.timestamp;
  if (HeldKey* held = find(held_, code)) {
    // A held key repeats well within the gap: a fresh press after a longer silence is a new press.
    const bool pressed_anew =
        key.repeat == 0 && after_shown(at) && SDL_TICKS_PASSED(at, held->down_ms + kRepeatGapMs);
    if (!pressed_anew) {
      held->down_ms = at;
      return false;
    }
    forget(held_, code);
  }
  if (HeldKey* pressed = find(pressed_, code)) {
    pressed->down_ms = at;
    return true;
  }
  // A repeat of a key the box never saw pressed was held down before it came.
  if (!after_shown(at) || key.repeat != 0) {
    held_.push_back({code, at});
    return false;
  }
  pressed_.push_back({code, at});
  return true;
}

std::vector<HeldKey> BoxKeys::still_held() const {
  std::vector<HeldKey> keys = held_;
  keys.insert(keys.end(), pressed_.begin(), pressed_.end());
  return keys;
}

std::vector<HeldKey> keys_down(Uint32 now_ms) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  std::vector<HeldKey> keys;
  for (int code = 0; code < count; ++code) {
    if (state[code] != 0) keys.push_back({static_cast<SDL_Scancode>(code), now_ms});
  }
  return keys;
}

}  // namespace plat::sdl
