#include "platform/dialogs.h"

namespace plat {

Answer dismissed_answer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::OkCancel:
    case Buttons::RetryCancel:
      return Answer::Cancel;
  }
  return Answer::Cancel;
}

std::optional<int> Dialogs::choose(const std::string& caption, const std::string& prompt,
                                   const std::vector<std::string>& items, int initial) {
  if (items.empty() || initial < 0 || initial >= static_cast<int>(items.size())) return std::nullopt;
  MessageBoxRequest request;
  request.caption = caption;
  request.text = prompt + "\n\n" + items[static_cast<std::size_t>(initial)];
  request.buttons = Buttons::OkCancel;
  request.icon = BoxIcon::Question;
  if (message_box(request) != Answer::Ok) return std::nullopt;
  return initial;
}

bool Dialogs::show_status(const std::string&, const std::string&) {
  return true;
}

}  // namespace plat
