// Blocking message boxes and a text prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class Buttons : std::uint8_t { Ok, OkCancel, YesNo, RetryCancel };
enum class Answer : std::uint8_t { Ok, Cancel, Yes, No, Retry };
enum class BoxIcon : std::uint8_t { None, Information, Warning, Error, Question };

struct MessageBoxRequest {
  std::string caption;
  std::string text;
  Buttons buttons = Buttons::Ok;
  BoxIcon icon = BoxIcon::None;
  bool system_modal = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the box and waits for the answer. A backend that cannot show boxes answers as Escape would:
  // Cancel, No, or Ok for a box with one button.
  virtual Answer message_box(const MessageBoxRequest& request) = 0;
  // Asks for a line of text; nullopt when cancelled.
  virtual std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) = 0;
  // Asks for one of `items` (a list with OK and Cancel, `initial` chosen at first); the index chosen, nullopt
  // when refused or when there is nothing to choose. This base version asks with an OK/Cancel box that names
  // the preselected item.
  virtual std::optional<int> choose(const std::string& caption, const std::string& prompt,
                                    const std::vector<std::string>& items, int initial);
  // Shows a box without buttons that says what is going on (it replaces one already shown) until
  // close_status; false when it cannot be shown. Nothing is shown by this base version.
  virtual bool show_status(const std::string& caption, const std::string& text);
  virtual void close_status() {}
};

// Text from the host system (a folder or file name, in UTF-8) as box text, which is Windows-1252 like all the
// programs' text; a character the code page lacks is kept as a host character (code_page.h), so that the box
// shows the name as the host names it.
std::string box_text_from_host(std::string_view host_text);

// The answer a box gives when it is dismissed without a choice.
Answer dismissed_answer(Buttons buttons);

// The lines of a box's text: "\r\n", a lone "\r" and "\n" each end a line (the titles' texts often end their
// lines with "\r\n"), so that no line holds a control character that would draw as a box.
std::vector<std::string> box_text_lines(std::string_view text);

// The text broken into lines of at most `columns` characters, at blanks where there are any (a word longer
// than a line is cut), so that a box never grows wider than the screen. Line breaks of the text are kept,
// each as "\n"; the blanks where a line was broken are dropped.
std::string wrap_box_text(std::string_view text, std::size_t columns);

}  // namespace plat
