// The platform's own small boxes, drawn into a true-colour picture that the display shows on its dialog
// layer: a text prompt (caption, question, an entry line with a blinking caret) and a status box (caption and
// lines of text). The prompt's editing is kept apart from SDL's event loop so that it can be tested without a
// window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/fonts.h"
#include "platform/types.h"

namespace plat::sdl {

struct BoxPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::vector<Rect> lines;    // each line of text, across the box
  std::vector<Rect> buttons;  // each button, in the order given
  Rect scroll_track;          // the scroll bar beside a list that shows only part of its items; empty: none
  Rect scroll_thumb;          // the part of the track that stands for the items shown
};

// A list among a box's lines that shows `rows` of its `items`, from `first_item` on.
struct ListView {
  int first_line = 0;  // the line of the box that shows the first row
  int rows = 0;
  int first_item = 0;
  int items = 0;
};

// What a box shows: a caption bar, lines of text and a row of buttons under them.
struct BoxContent {
  std::string caption;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  int default_button = -1;  // drawn framed: the one Return presses
  int max_width = 600;      // the box grows with its text up to this width, the rest of a line is cut
  // The box is at most this high (0: no limit): the lines that do not fit are left out, the last one shown
  // ending in "...".
  int max_height = 0;
  std::optional<ListView> list;  // drawn with a scroll bar when it shows only part of its items
};

// Draws a box: a caption bar, the lines of text, and (with `entry`) an entry line showing `entry_text` with a
// caret after it when `caret_on`.
BoxPicture draw_box(const std::string& caption, const std::vector<std::string>& lines, bool entry,
                    const std::string& entry_text, bool caret_on);
BoxPicture draw_box(const BoxContent& content);
// How many more lines of text the box could take within `max_height` (at least 1).
int lines_that_fit(const BoxContent& content, int max_height);

// The index of the button or line under a point of the box; -1 when none.
int button_at(const BoxPicture& box, Point p);
int line_at(const BoxPicture& box, Point p);

// A button is clicked as on the system's boxes: pressed and released over the same button.
class ButtonClicks {
 public:
  // Takes a press or release of the left button over `button` (-1: none); the button clicked, or -1.
  int handle(bool down, int button);

 private:
  int pressed_ = -1;
};

// The editing state of a text prompt. Text is Windows-1252, at most `kMaxLength` bytes.
class TextPromptEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  enum class State : std::uint8_t { Editing, Accepted, Cancelled };

  explicit TextPromptEditor(std::string initial);
  // Takes one SDL event: typed text is added, Backspace removes the last character, Return accepts, Escape
  // and a close request cancel (only a fresh press of Return or Escape: a held key's repeats do not). True
  // when the shown text changed.
  bool handle(const SDL_Event& event);
  State state() const { return state_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  State state_ = State::Editing;
};

// The state of a list to choose from: Up and Down move the choice, Return accepts it, Escape and a close
// request refuse (a fresh press of Return or Escape: their repeats do nothing). A list longer than the rows
// it may show scrolls: the rows follow the choice, and the mouse wheel scrolls them.
class ListChooser {
 public:
  enum class State : std::uint8_t { Choosing, Accepted, Refused };

  // `rows`: how many items are shown at a time (all of them when there is room).
  ListChooser(std::vector<std::string> items, int initial, int rows = std::numeric_limits<int>::max());
  // True when what is shown changed.
  bool handle(const SDL_Event& event);
  // A click on an item chooses it; true when the choice moved.
  bool pick(int item);
  // Scrolls the rows shown by `rows` (down when positive); true when they moved.
  bool scroll(int rows);
  void accept();
  void refuse();
  State state() const { return state_; }
  int chosen() const { return chosen_; }
  int first_shown() const { return first_; }
  int rows() const { return rows_; }
  int size() const { return static_cast<int>(items_.size()); }
  // The items shown, as the box shows them: the chosen one marked.
  std::vector<std::string> lines() const;

 private:
  void show_chosen();

  std::vector<std::string> items_;
  int chosen_;
  int rows_;
  int first_ = 0;
  State state_ = State::Choosing;
};

}  // namespace plat::sdl
