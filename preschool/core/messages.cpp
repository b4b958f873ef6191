/*
 * Shows message boxes through the platform's dialogs and ends the program on fatal errors. Fatal
 * text passes from fatal_error_parts through fatal_error to show_message, after which
 * emergency_exit throws ProgramExit. The flag engine.fatal_exit_begun, set in emergency_exit,
 * keeps a fatal error raised during the ending from opening another box.
 */
#include "preschool/core/messages.h"

#include "preschool/core/engine.h"
#include "preschool/core/program_exit.h"
#include "preschool/core/startup_notices.h"

namespace pebbrin {

plat::Answer show_box(Engine& engine, std::string_view caption, std::string_view text, plat::BoxIcon icon,
                      plat::Buttons buttons) {
  return engine.platform.dialogs().message_box(
      plat::MessageBoxRequest{std::string(caption), std::string(text), buttons, icon});
}

plat::Answer show_message(Engine& engine, std::string_view text, bool over_window) {
  if (engine.main_window == nullptr || !over_window) {
    return show_box(engine, kMessageCaption, text, plat::BoxIcon::None);
  }
  MainWindowPort& window = *engine.main_window;
  window.stop_tick();
  const plat::Answer answer = show_box(engine, kMessageCaption, text, plat::BoxIcon::None);
  window.after_message_box();
  return answer;
}

void fatal_error(Engine& engine, std::string_view text) {
  if (!engine.fatal_exit_begun) {
    // The limit applies to the error text alone; held troubles are appended after the cut, so the
    // box can show more than 1024 characters.
    std::string shown(text.substr(0, kFatalTextShown));
    // Text from join_fatal_parts ends in a blank, which is stripped before the held troubles are
    // attached.
    if (const std::string held = held_troubles_for_end(engine, shown); !held.empty()) {
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      shown += held;
    }
    show_message(engine, shown, true);
  }
  emergency_exit(engine, false);
}

// The parts "Cannot open" and "a.dat" give "Cannot open a.dat " with the last blank kept; an empty
// part still adds its blank.
std::string join_fatal_parts(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) {
    joined += part;
    joined += ' ';
  }
  return joined;
}

void fatal_error_parts(Engine& engine, std::initializer_list<std::string_view> parts) {
  fatal_error(engine, join_fatal_parts(parts));
}

void emergency_exit(Engine& engine, bool show_cd_message, std::string_view trouble) {
  // Read before the flag is set, so only the first call can show the CD message.
  const bool first = !engine.fatal_exit_begun;
  engine.fatal_exit_begun = true;
  if (show_cd_message && first) {
    std::string text =
        "A serious CD problem has been detected.  If the disk drawer is open please close it and select "
        "OK.  After you select OK to quit playing the game, please put the disc back, then start the game "
        "again.";
    if (!trouble.empty()) text += "\r\n\r\n" + std::string(trouble);
    // The first character of the held text is dropped because the line breaks added here already
    // separate it; the emptiness check keeps substr(1) in range.
    if (const std::string held = held_troubles_for_end(engine, trouble); !held.empty())
      text += "\r\n\r\n" + held.substr(1);
    show_message(engine, text, true);
  }
  throw ProgramExit{1, true};
}

}  // namespace pebbrin
