// Warnings and errors of the engine: message boxes with one caption, and the fatal errors that end the
// program.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace pebbrin {

class Engine;

inline constexpr const char* kMessageCaption = "Common QZB Message";
// Longest joined text a fatal message shows; the text is built whole and cut only here.
inline constexpr std::size_t kFatalTextShown = 1024;

// Shows `text` with an OK button. Over the main window (when it exists and `over_window` is set) the 125 ms
// tick stops while the box is open and the window is restored after it.
plat::Answer show_message(Engine& engine, std::string_view text, bool over_window = true);

// A box with a caption of its own and no owner window (the start-up's warnings and refusals).
plat::Answer show_box(Engine& engine, std::string_view caption, std::string_view text, plat::BoxIcon icon,
                      plat::Buttons buttons = plat::Buttons::Ok);

// Shows the text (unless the program is already ending), then ends it with exit code 1 (emergency_exit).
[[noreturn]] void fatal_error(Engine& engine, std::string_view text);
// Joins the parts, each followed by one blank, and ends through fatal_error.
[[noreturn]] void fatal_error_parts(Engine& engine, std::initializer_list<std::string_view> parts);
// The text fatal_error_parts shows for these parts.
std::string join_fatal_parts(std::initializer_list<std::string_view> parts);

// Diagnostic trace points of the scripts and verbs; they have no effect.
inline void trace(int /*level*/, std::string_view /*text1*/, std::string_view /*text2*/ = {}) {}

}  // namespace pebbrin
