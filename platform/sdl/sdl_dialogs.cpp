#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/sdl/cp1252.h"
#include "platform/sdl/main_thread.h"

namespace plat::sdl {
namespace {

// Characters per line of a box's text: well inside a 640-pixel screen in the system's font.
constexpr std::size_t kBoxColumns = 60;

struct ButtonChoice {
  Answer answer;
  const char* label;
};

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
  const Answer dismissed = dismissed_answer(request.buttons);
  return on_main([&] {
    if (driver_without_screen()) return dismissed;
    const std::vector<ButtonChoice> choices = choices_for(request.buttons);
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      Uint32 flags = 0;
      if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (choices[i].answer == dismissed) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      buttons.push_back({flags, static_cast<int>(i), choices[i].label});
    }
    const std::string caption = cp1252_to_utf8(request.caption);
    // The system's box does not wrap: a long line would make it wider than the screen.
    const std::string text = cp1252_to_utf8(wrap_box_text(request.text, kBoxColumns));
    const SDL_MessageBoxData data{
        icon_flags(request.icon),         display_.window(), caption.c_str(), text.c_str(),
        static_cast<int>(buttons.size()), buttons.data(),    nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0 || chosen >= static_cast<int>(choices.size())) {
      return dismissed;
    }
    return choices[static_cast<std::size_t>(chosen)].answer;
  });
}

std::optional<std::string> SdlDialogs::text_input(const std::string&, const std::string&,
                                                  const std::string&) {
  return std::nullopt;
}

}  // namespace plat::sdl
