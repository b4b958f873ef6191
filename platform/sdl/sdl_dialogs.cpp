/*
 * Puts questions to the user and blocks until they are answered, except for the status box, which
 * is drawn and left standing. A message box is handed to SDL whole. The text and list prompts each
 * run an event loop of their own inside on_main: draw when something changed, wait briefly for an
 * SDL event, feed it to the editor or chooser, and stop once that object leaves its waiting state.
 * These loops take events straight from SDL's queue, so the program's own event queue gets none of
 * them meanwhile. Every drawn box uses the one Dialog layer, so a new one replaces the last.
 */
#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/sdl/cp1252.h"
#include "platform/sdl/main_thread.h"
#include "platform/sdl/prompt_box.h"

namespace plat::sdl {
namespace {

struct ButtonChoice {
  Answer answer;
  const char* label;
};

// The order matters: message_box uses each position as the SDL button id and gives the first entry
// the Return key. A value outside the enumeration falls through to a lone OK, so the box always
// has a button.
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

Uint32 icon_flags(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    case BoxIcon::Information:
    // SDL has no question icon, so a question shares the information one.
    case BoxIcon::Question:
      return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::None:
      break;
  }
  return 0;
}

// Drivers that have no screen to show a box on; SDL might otherwise reach past them to a real display.
bool driver_without_screen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

Answer SdlDialogs::message_box(const MessageBoxRequest& request) {
  // One answer stands for every way of not choosing: no screen, a failed call, or a box closed
  // without a button.
  const Answer dismissed = dismissed_answer(request.buttons);
  return on_main([&] {
    if (driver_without_screen()) return dismissed;
    const std::vector<ButtonChoice> choices = choices_for(request.buttons);
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      Uint32 flags = 0;
      if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      // Escape goes to the button whose answer equals the dismissed one, which may be the first
      // button too; it then carries both flags.
      if (choices[i].answer == dismissed) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      buttons.push_back({flags, static_cast<int>(i), choices[i].label});
    }
    // The converted strings are named locals because the box data keeps only their c_str()
    // pointers, which must stay valid until SDL_ShowMessageBox returns.
    const std::string caption = cp1252_to_utf8(request.caption);
    const std::string text = cp1252_to_utf8(request.text);
    const SDL_MessageBoxData data{
        icon_flags(request.icon),         display_.window(), caption.c_str(), text.c_str(),
        static_cast<int>(buttons.size()), buttons.data(),    nullptr};
    int chosen = -1;
    // SDL leaves -1 when the box is closed without a button, so the id is range-checked before it
    // indexes choices. For YesNo, id 1 gives Answer::No.
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0 || chosen >= static_cast<int>(choices.size())) {
      return dismissed;
    }
    return choices[static_cast<std::size_t>(chosen)].answer;
  });
}

namespace {

constexpr Uint32 kCaretBlinkMs = 500;

std::vector<std::string> split_lines(const std::string& text) {
  // Starts with one line, so empty text still yields one empty line; "a\nb" gives two, and a
  // trailing newline adds an empty last one.
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The box centred on the logical screen.
Rect centred(const SdlDisplay& display, const BoxPicture& box) {
  // On a 640 wide screen a 300 wide box spans 170 to 470. A box wider than the screen gets a
  // negative left edge and overhangs both sides equally.
  const int left = (display.width() - box.width) / 2;
  const int top = (display.height() - box.height) / 2;
  return {left, top, left + box.width, top + box.height};
}

}  // namespace

std::optional<std::string> SdlDialogs::text_input(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
  return on_main([&]() -> std::optional<std::string> {
    if (driver_without_screen() || display_.window() == nullptr) return std::nullopt;
    TextPromptEditor editor(initial);
    const std::vector<std::string> lines = split_lines(prompt);
    bool caret_on = true;
    Uint32 blink_at = SDL_GetTicks() + kCaretBlinkMs;
    bool dirty = true;
    while (editor.state() == TextPromptEditor::State::Editing) {
      if (dirty) {
        const BoxPicture box = draw_box(caption, lines, true, editor.text(), caret_on);
        display_.show_layer(SdlDisplay::Layer::Dialog, centred(display_, box), box.width, box.height,
                            box.rgb);
        dirty = false;
      }
      SDL_Event event;
      // The timeout lets the caret blink while nothing is typed. The blink is tested only when no
      // event came, so a steady stream of events holds it back.
      if (SDL_WaitEventTimeout(&event, 50) == 0) {
        // SDL_TICKS_PASSED compares by signed difference, so the test survives the wrap of the
        // tick counter.
        if (SDL_TICKS_PASSED(SDL_GetTicks(), blink_at)) {
          caret_on = !caret_on;
          blink_at = SDL_GetTicks() + kCaretBlinkMs;
          dirty = true;
        }
        continue;
      }
      if (editor.handle(event)) {
        dirty = true;
        // A change shows the caret at once, even if it fell in the dark half of a blink.
        caret_on = true;
      }
      const bool close_request = event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT &&
                                                            event.window.event == SDL_WINDOWEVENT_CLOSE);
      // The program still hears that it is to close, once the prompt has gone.
      if (close_request) SDL_PushEvent(&event);
      // The box is already a texture on its layer, so repainting the display restores it without
      // drawing it again.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) display_.repaint();
    }
    // Reached however the editing ended, so the layer never outlives the prompt; text is returned
    // only for the Accepted state.
    display_.hide_layer(SdlDisplay::Layer::Dialog);
    if (editor.state() != TextPromptEditor::State::Accepted) return std::nullopt;
    return editor.text();
  });
}

std::optional<int> SdlDialogs::choose(const std::string& caption, const std::string& prompt,
                                      const std::vector<std::string>& items, int initial) {
  return on_main([&]() -> std::optional<int> {
    // An empty list offers nothing to choose and counts as a cancel.
    if (driver_without_screen() || display_.window() == nullptr || items.empty()) return std::nullopt;
    ListChooser chooser(items, initial);
    bool dirty = true;
    while (chooser.state() == ListChooser::State::Choosing) {
      if (dirty) {
        // Rebuilt for each drawing, since the chooser's lines can change with the selection; the
        // prompt goes above them and the key help below.
        std::vector<std::string> lines = split_lines(prompt);
        for (const std::string& line : chooser.lines()) lines.push_back(line);
        lines.push_back("Return: OK    Escape: Cancel");
        const BoxPicture box = draw_box(caption, lines, false, "", false);
        display_.show_layer(SdlDisplay::Layer::Dialog, centred(display_, box), box.width, box.height,
                            box.rgb);
        dirty = false;
      }
      SDL_Event event;
      // No caret blinks here, so a timeout has nothing to redraw.
      if (SDL_WaitEventTimeout(&event, 100) == 0) continue;
      dirty = chooser.handle(event);
      const bool close_request = event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT &&
                                                            event.window.event == SDL_WINDOWEVENT_CLOSE);
      // The wait took the event off SDL's queue; it is put back for the program's own event
      // reading.
      if (close_request) SDL_PushEvent(&event);
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) display_.repaint();
    }
    display_.hide_layer(SdlDisplay::Layer::Dialog);
    if (chooser.state() != ListChooser::State::Accepted) return std::nullopt;
    return chooser.chosen();
  });
}

// Returns as soon as the box is drawn. It stays up until close_status, or until a text or list
// prompt takes over the same layer and hides it on leaving.
bool SdlDialogs::show_status(const std::string& caption, const std::string& text) {
  return on_main([&] {
    if (display_.window() == nullptr) return false;
    const BoxPicture box = draw_box(caption, split_lines(text), false, "", false);
    display_.show_layer(SdlDisplay::Layer::Dialog, centred(display_, box), box.width, box.height, box.rgb);
    return true;
  });
}

void SdlDialogs::close_status() {
  // Does no harm when no box is up: hide_layer returns early for a hidden layer.
  on_main([&] { display_.hide_layer(SdlDisplay::Layer::Dialog); });
}

}  // namespace plat::sdl
