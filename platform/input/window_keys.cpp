/*
 * Picks out F4 and Return pressed with Alt but without Control; Shift makes no difference.
 */
#include "platform/input/window_keys.h"

namespace plat {

WindowKey window_key(Key key, std::uint8_t mods) {
  if ((mods & kAlt) == 0 || (mods & kControl) != 0) return WindowKey::None;
  if (key == Key::F4) return WindowKey::Close;
  if (key == Key::Return) return WindowKey::ToggleFullscreen;
  return WindowKey::None;
}

}  // namespace plat
