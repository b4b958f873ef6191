// The platform's own boxes, drawn by the platform itself (SDL's system box can be neither clicked through a
// test nor ended by a termination request): on the display's dialog layer once the program has a window,
// before that in a window of their own. A box that cannot be shown (no screen) is written to stderr with the
// answer it gave.
#pragma once

#include "platform/dialogs.h"
#include "platform/sdl/boxes/box_keys.h"
#include "platform/sdl/boxes/prompt_box.h"
#include "platform/sdl/program_ending.h"
#include "platform/sdl/sdl_display.h"

namespace plat::sdl {

class SdlDialogs : public Dialogs {
 public:
  SdlDialogs(SdlDisplay& display, const ProgramEnding& ending) : display_(display), ending_(ending) {}
  // Buttons take clicks, Return presses the first, Escape and a close request dismiss the box; a termination
  // request dismisses it too (and stays for the program's event loop). Once the program is ending, a box is
  // not shown: it is answered at once as if dismissed. Every box takes only the keys pressed for it after it
  // was shown (box_keys.h).
  Answer message_box(const MessageBoxRequest& request) override;
  std::optional<std::string> text_input(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  // A list drawn on the dialog layer with OK and Cancel: a click or Up and Down choose, OK or Return
  // accepts, Cancel or Escape refuses. A list longer than the screen has room for scrolls (the wheel, a click
  // on its scroll bar, or the choice moving), so that the whole box stays on the screen.
  std::optional<int> choose(const std::string& caption, const std::string& prompt,
                            const std::vector<std::string>& items, int initial) override;
  bool show_status(const std::string& caption, const std::string& text) override;
  void close_status() override;

  // Tests: shows boxes on SDL's dummy driver too (answered by the events a test pushes).
  void show_on_dummy_driver(bool on) { show_on_dummy_ = on; }

 private:
  bool can_show() const;

  SdlDisplay& display_;
  const ProgramEnding& ending_;
  bool show_on_dummy_ = false;
  // The keys still down when a box in a window of its own closed: SDL forgets them with the window, so the
  // next box is told.
  std::vector<HeldKey> left_held_;
};

// What the boxes show, so that a test can find their buttons.
BoxContent message_box_content(const MessageBoxRequest& request, int max_width, int max_height = 0);
BoxContent chooser_content(const std::string& caption, const std::string& prompt, const ListChooser& chooser);
// How many rows of a list the chooser's box shows on a screen of this height.
int chooser_rows(const std::string& caption, const std::string& prompt, int screen_height);

}  // namespace plat::sdl
