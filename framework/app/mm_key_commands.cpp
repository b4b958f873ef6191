/*
 * Two stateless lookups that PumpMessages pairs on a key press: one gives the command to run, the
 * other the character to swallow if its Char event follows.
 */
#include "framework/app/mm_key_commands.h"

int MMKeyCommandFor(plat::Key key, std::uint8_t mods) {
  const std::uint8_t significant = mods & (plat::kShift | plat::kControl | plat::kAlt);
  // Tested before the modifier check below, which would otherwise turn Shift+Tab into 0.
  if (key == plat::Key::Tab && significant == plat::kShift) return kMMKeyShiftTab;
  if (significant != 0) return 0;
  switch (key) {
    case plat::Key::Backspace:
      return kMMKeyBackspace;
    case plat::Key::Delete:
      return kMMKeyDelete;
    case plat::Key::Insert:
      return kMMKeyInsert;
    case plat::Key::PageUp:
      return kMMKeyPageUp;
    case plat::Key::PageDown:
      return kMMKeyPageDown;
    case plat::Key::Home:
      return kMMKeyHome;
    case plat::Key::End:
      return kMMKeyEnd;
    case plat::Key::Left:
      return kMMKeyLeft;
    case plat::Key::Right:
      return kMMKeyRight;
    case plat::Key::Up:
      return kMMKeyUp;
    case plat::Key::Down:
      return kMMKeyDown;
    case plat::Key::Return:
      return kMMKeyReturn;
    case plat::Key::Escape:
      return kMMKeyEscape;
    case plat::Key::Tab:
      return kMMKeyTab;
    default:
      return 0;
  }
}

std::uint8_t MMKeyCommandCharacter(plat::Key key) {
  switch (key) {
    case plat::Key::Backspace:
    case plat::Key::Tab:
    case plat::Key::Return:
    case plat::Key::Escape:
      // The cast relies on these four keys' enum values being their character codes, since
      // DispatchEvent compares the result with the typed character.
      return static_cast<std::uint8_t>(key);
    default:
      return 0;
  }
}
