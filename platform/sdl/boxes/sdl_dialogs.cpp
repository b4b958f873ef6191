/*
 * Runs the modal loops behind message boxes, text prompts and list choosers, and puts up a status
 * box that waits for nothing. The public methods hand their work to on_main. The modal ones draw a
 * BoxPicture, show it on a stage, and then feed events from ModalInput to the box's state until
 * that state, a close request or a termination request ends the loop. Keys still down when a box
 * in its own window closes are kept in left_held_, and the next modal box shown takes them over
 * and empties it.
 */
#include "platform/sdl/boxes/sdl_dialogs.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/screen/code_page.h"
#include "platform/sdl/boxes/box_stage.h"
#include "platform/sdl/main_thread.h"

namespace plat::sdl {
namespace {

// Characters per line of a box's text: well inside a 640-pixel screen in the box's font.
constexpr std::size_t kBoxColumns = 60;
// The least room left between a box and the edges of the screen.
constexpr int kScreenMargin = 8;
// Limits for a box shown before the display has a window. The window itself opens at the drawn
// box's size, which may be smaller.
constexpr int kOwnWindowWidth = 600;
constexpr int kOwnWindowHeight = 460;
// Longest single wait for an event. The caret is checked only when a wait times out, so this also
// sets how late a blink can come: about 50 ms on top of its 500.
constexpr int kWaitMs = 50;
// Longer than a tap holds its key down.
constexpr Uint32 kKeyLetGoMs = 250;

// A button's position in the list from choices_for is also its index in the drawn box, which is
// how a click is turned back into an answer.
struct ButtonChoice {
  Answer answer;
  const char* label;
};

// The order carries meaning: the first entry is drawn as the default button and is what Return
// answers. The return after the switch covers a value outside the enumerators.
std::vector<ButtonChoice> choices_for(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return {{Answer::Ok, "OK"}};
    case Buttons::OkCancel:
      return {{Answer::Ok, "OK"}, {Answer::Cancel, "Cancel"}};
    case Buttons::YesNo:
      return {{Answer::Yes, "Yes"}, {Answer::No, "No"}};
    case Buttons::RetryCancel:
      return {{Answer::Retry, "Retry"}, {Answer::Cancel, "Cancel"}};
  }
  return {{Answer::Ok, "OK"}};
}

// An answer that has no button in the set gets the label "OK".
const char* label_of(Buttons buttons, Answer answer) {
  for (const ButtonChoice& choice : choices_for(buttons)) {
    if (choice.answer == answer) return choice.label;
  }
  return "OK";
}

// Drivers that have no screen to show a box on.
bool driver_without_screen() {
  // SDL gives null while no video driver is initialised, which counts as having no screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool is_dummy_driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

// A box nobody saw still says what it said, and what it answered, as a headless run does.
void report_box(const MessageBoxRequest& request, Answer answer, const char* why) {
  // The converted strings are temporaries that live until the end of this statement, so their
  // c_str() pointers hold for the whole call but must not be kept beyond it.
  std::fprintf(stderr, "message box \"%s\" (%s) answered %s:\n", cp1252_to_utf8(request.caption).c_str(), why,
               label_of(request.buttons, answer));
  for (const std::string& line : box_text_lines(request.text)) {
    std::fprintf(stderr, "  %s\n", cp1252_to_utf8(line).c_str());
  }
  std::fflush(stderr);
}

// A fresh press of the key: the repeats of a key held since before the box came do not answer it.
bool is_key(const SDL_Event& event, SDL_Keycode a, SDL_Keycode b = SDLK_UNKNOWN) {
  // With one key given, b stays SDLK_UNKNOWN. It is tested first because otherwise an event whose
  // own key is unknown would match every single-key call.
  return event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
         (event.key.keysym.sym == a || (b != SDLK_UNKNOWN && event.key.keysym.sym == b));
}

// SDL_Event is a union, so the button field may be read only after the type shows a mouse button
// event.
bool is_left_button(const SDL_Event& event) {
  return (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
         event.button.button == SDL_BUTTON_LEFT;
}

// The button clicked by a left-button event over the box; -1 for none.
int clicked_button(const SDL_Event& event, const BoxStage& stage, const BoxPicture& box,
                   ButtonClicks& clicks) {
  // A left press or release away from the buttons is still passed on, as -1, so that clicks also
  // learns of a press let go elsewhere.
  if (!is_left_button(event)) return -1;
  const std::optional<Point> p = stage.box_point(event);
  return clicks.handle(event.type == SDL_MOUSEBUTTONDOWN, p ? button_at(box, *p) : -1);
}

enum class Ending : std::uint8_t { Answered, Dismissed, Terminated };

}  // namespace

BoxContent message_box_content(const MessageBoxRequest& request, int max_width, int max_height) {
  BoxContent content;
  content.caption = request.caption;
  // The text is wrapped to the column limit first and then split, so each wrapped piece becomes a
  // line of the box.
  content.lines = box_text_lines(wrap_box_text(request.text, kBoxColumns));
  for (const ButtonChoice& choice : choices_for(request.buttons)) content.buttons.emplace_back(choice.label);
  content.default_button = 0;
  content.max_width = max_width;
  content.max_height = max_height;
  return content;
}

BoxContent chooser_content(const std::string& caption, const std::string& prompt,
                           const ListChooser& chooser) {
  BoxContent content;
  content.caption = caption;
  content.lines = box_text_lines(prompt);
  const std::vector<std::string> rows = chooser.lines();
  // The first row's line is the count of prompt lines, so it has to be taken before the rows are
  // appended. With 2 prompt lines and 10 of 25 items shown from item 5 on, the view is {2, 10, 5,
  // 25}.
  content.list = ListView{static_cast<int>(content.lines.size()), static_cast<int>(rows.size()),
                          chooser.first_shown(), chooser.size()};
  content.lines.insert(content.lines.end(), rows.begin(), rows.end());
  content.buttons = {"OK", "Cancel"};
  content.default_button = 0;
  return content;
}

int chooser_rows(const std::string& caption, const std::string& prompt, int screen_height) {
  // Measures the box with an empty list, so the room left over is what the rows can take. A screen
  // 480 high allows a box of 480 - 2 * 8 = 464.
  return lines_that_fit(chooser_content(caption, prompt, ListChooser({}, 0)),
                        screen_height - 2 * kScreenMargin);
}

bool SdlDialogs::can_show() const {
  return !driver_without_screen() || (show_on_dummy_ && is_dummy_driver());
}

Answer SdlDialogs::message_box(const MessageBoxRequest& request) {
  const Answer dismissed = dismissed_answer(request.buttons);
  return on_main([&] {
    if (ending_.ending()) {
      report_box(request, dismissed, "not shown: the program is ending");
      return dismissed;
    }
    if (!can_show()) {
      report_box(request, dismissed, "not shown: no screen");
      return dismissed;
    }
    const bool on_layer = display_.window() != nullptr;
    // Keeps the margin on both sides: a display 640 wide allows a box 624 wide.
    const BoxContent content = on_layer ? message_box_content(request, display_.width() - 2 * kScreenMargin,
                                                              display_.height() - 2 * kScreenMargin)
                                        : message_box_content(request, kOwnWindowWidth, kOwnWindowHeight);
    const BoxPicture box = draw_box(content);
    std::unique_ptr<BoxStage> stage;
    if (on_layer) {
      stage = std::make_unique<LayerStage>(display_);
    } else {
      stage = WindowStage::open(cp1252_to_utf8(request.caption), box.width, box.height);
    }
    if (!stage) {
      report_box(request, dismissed, "not shown: no window for it");
      return dismissed;
    }
    const std::vector<ButtonChoice> choices = choices_for(request.buttons);
    ModalInput input(display_, ending_);
    stage->show(box);
    // The exchange hands the held keys to this box and clears them, so that a later box is not
    // told of them again.
    input.box_shown(stage->window_id(), std::exchange(left_held_, {}));
    // The loop is a lambda called on the spot: its returns give the answer without leaving the
    // outer function, so the key handling after it runs however the box ended.
    const auto answer = [&] {
      ButtonClicks clicks;
      for (;;) {
        SDL_Event event;
        switch (input.wait(event, kWaitMs)) {
          case ModalInput::Next::Terminate:
            report_box(request, dismissed, "the program is ending");
            return dismissed;
          case ModalInput::Next::Close:
            return dismissed;
          case ModalInput::Next::Timeout:
            // This continues the for loop, as event holds nothing to handle, while the break below
            // leaves only the switch and goes on to the event.
            continue;
          case ModalInput::Next::Event:
            break;
        }
        if (is_key(event, SDLK_RETURN, SDLK_KP_ENTER)) return choices.front().answer;
        if (is_key(event, SDLK_ESCAPE) || stage->closes_box(event)) return dismissed;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) stage->repaint();
        const int clicked = clicked_button(event, *stage, box, clicks);
        if (clicked >= 0) return choices[static_cast<std::size_t>(clicked)].answer;
      }
    }();
    // The stage lives until the outer lambda returns, so the box's window is still open during
    // this wait. Keys held longer than the wait are stored for the next box.
    if (!on_layer) {
      // The box's own window goes with it, and SDL forgets the keys down on it: a tap let go by then is seen.
      input.await_keys_let_go(kKeyLetGoMs);
      left_held_ = input.keys_still_held();
    }
    return answer;
  });
}

namespace {
// Time between two changes of the caret, so a full blink takes one second.
constexpr Uint32 kCaretBlinkMs = 500;
}  // namespace

std::optional<std::string> SdlDialogs::text_input(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
  return on_main([&]() -> std::optional<std::string> {
    // A prompt needs the display's window, as it has no window of its own to fall back on. Without
    // one it gives nullopt, the same result as a cancelled prompt.
    if (ending_.ending() || !can_show() || display_.window() == nullptr) return std::nullopt;
    TextPromptEditor editor(initial);
    const std::vector<std::string> lines = box_text_lines(prompt);
    bool caret_on = true;
    Uint32 blink_at = SDL_GetTicks() + kCaretBlinkMs;
    bool dirty = false;
    ModalInput input(display_, ending_);
    LayerStage stage(display_);
    stage.show(draw_box(caption, lines, true, editor.text(), caret_on));
    input.box_shown(stage.window_id(), std::exchange(left_held_, {}));
    while (editor.state() == TextPromptEditor::State::Editing) {
      if (dirty) {
        stage.show(draw_box(caption, lines, true, editor.text(), caret_on));
        dirty = false;
      }
      SDL_Event event;
      const ModalInput::Next next = input.wait(event, kWaitMs);
      if (next == ModalInput::Next::Terminate || next == ModalInput::Next::Close) return std::nullopt;
      if (next == ModalInput::Next::Timeout) {
        // SDL_TICKS_PASSED compares by signed difference, so the blink goes on when the 32-bit
        // tick counter wraps, where a plain comparison would fail.
        if (SDL_TICKS_PASSED(SDL_GetTicks(), blink_at)) {
          caret_on = !caret_on;
          blink_at = SDL_GetTicks() + kCaretBlinkMs;
          dirty = true;
        }
        continue;
      }
      if (editor.handle(event)) {
        dirty = true;
        // A change to the text shows the caret at once, even if the blink had just hidden it.
        caret_on = true;
      }
    }
    if (editor.state() != TextPromptEditor::State::Accepted) return std::nullopt;
    // An accepted empty text comes back as an empty string, which callers can tell from the
    // nullopt of a cancelled prompt.
    return editor.text();
  });
}

// The result is an index into items, not a row on the screen. An empty list leaves nothing to
// choose and gives nullopt without showing a box.
std::optional<int> SdlDialogs::choose(const std::string& caption, const std::string& prompt,
                                      const std::vector<std::string>& items, int initial) {
  return on_main([&]() -> std::optional<int> {
    if (ending_.ending() || !can_show() || display_.window() == nullptr || items.empty()) return std::nullopt;
    ListChooser chooser(items, initial, chooser_rows(caption, prompt, display_.height()));
    // Has to match the first line that chooser_content gives its list, since clicks are turned
    // into items by it.
    const int first_item = static_cast<int>(box_text_lines(prompt).size());
    ModalInput input(display_, ending_);
    LayerStage stage(display_);
    ButtonClicks clicks;
    BoxPicture box = draw_box(chooser_content(caption, prompt, chooser));
    stage.show(box);
    input.box_shown(stage.window_id(), std::exchange(left_held_, {}));
    bool dirty = false;
    while (chooser.state() == ListChooser::State::Choosing) {
      if (dirty) {
        box = draw_box(chooser_content(caption, prompt, chooser));
        stage.show(box);
        dirty = false;
      }
      SDL_Event event;
      const ModalInput::Next next = input.wait(event, kWaitMs);
      if (next == ModalInput::Next::Terminate || next == ModalInput::Next::Close) return std::nullopt;
      if (next == ModalInput::Next::Timeout) continue;
      dirty = chooser.handle(event);
      if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        const std::optional<Point> p = stage.box_point(event);
        const int line = p ? line_at(box, *p) : -1;
        if (line >= first_item) dirty = chooser.pick(chooser.first_shown() + line - first_item);
        // A click on the scroll bar beside the thumb pages the list.
        if (p && box.scroll_track.contains(*p) && !box.scroll_thumb.contains(*p))
          dirty = chooser.scroll(p->y < box.scroll_thumb.top ? -chooser.rows() : chooser.rows());
      }
      const int clicked = clicked_button(event, stage, box, clicks);
      // 0 and 1 are the positions of OK and Cancel in chooser_content. Either one changes the
      // state, which ends the loop at its next check.
      if (clicked == 0) chooser.accept();
      if (clicked == 1) chooser.refuse();
    }
    if (chooser.state() != ListChooser::State::Accepted) return std::nullopt;
    return chooser.chosen();
  });
}

// Draws once and returns, leaving the box on the dialog layer while the caller works. False means
// there was no window to show it in.
bool SdlDialogs::show_status(const std::string& caption, const std::string& text) {
  return on_main([&] {
    if (display_.window() == nullptr) return false;
    const BoxPicture box = draw_box(caption, box_text_lines(text), false, "", false);
    display_.show_layer(SdlDisplay::Layer::Dialog, box_frame(display_, box.width, box.height), box.width,
                        box.height, box.rgb);
    return true;
  });
}

void SdlDialogs::close_status() {
  on_main([&] { display_.hide_layer(SdlDisplay::Layer::Dialog); });
}

}  // namespace plat::sdl
